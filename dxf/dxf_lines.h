#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hollowtype {

// The text of the DXF file under construction, kept in memory in large
// chunks: growing it never copies what is already there. Every piece
// appended is followed by CR LF, so the file is the pieces in order. The file
// is converted and written once, by SaveDxf.
class DxfLines {
 public:
  // Appends one piece (which may itself hold several CR LF separated lines).
  void AppendPiece(std::string_view piece);
  // Appends whole lines, each already ending in CR LF.
  void AppendLines(std::string_view lines);

  // The text in chunks, in order; a chunk never splits what one call appended.
  std::span<const std::string> Chunks() const { return chunks_; }
  std::size_t Size() const { return size_; }
  // The whole text as one string.
  std::string Text() const;

 private:
  void Append(std::string_view a, std::string_view b = {});
  std::vector<std::string> chunks_;
  std::size_t size_ = 0;
};

}  // namespace hollowtype
