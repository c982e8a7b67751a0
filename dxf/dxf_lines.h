#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"

namespace hollowtype {

// The text of the DXF file under construction, kept in large chunks: growing
// it never copies what is already there. Every piece appended is followed by
// CR LF, so the file is the pieces in order.
//
// Held in memory it is converted and written once, by SaveDxf. Given a
// ByteSink it streams instead: each chunk that fills up goes to the sink, so
// a file of any size needs one chunk of memory; Flush() hands over the rest.
class DxfLines final : public ByteSink {
 public:
  DxfLines() = default;
  explicit DxfLines(ByteSink& out) : out_(&out) {}
  DxfLines(const DxfLines&) = delete;
  DxfLines& operator=(const DxfLines&) = delete;
  DxfLines(DxfLines&&) = default;
  DxfLines& operator=(DxfLines&&) = default;

  // Appends one piece (which may itself hold several CR LF separated lines).
  void AppendPiece(std::string_view piece);
  // Appends whole lines, each already ending in CR LF.
  void AppendLines(std::string_view lines);
  // The same, for the writers of groups.
  void Write(std::string_view lines) override { AppendLines(lines); }
  // Streaming: hands the text not yet handed over to the sink.
  void Flush();

  // The text in chunks, in order; a chunk never splits what one call
  // appended. While streaming, only what has not gone to the sink yet.
  std::span<const std::string> Chunks() const { return chunks_; }
  // All the bytes appended so far.
  std::size_t Size() const { return size_; }
  // The text of Chunks() as one string.
  std::string Text() const;

 private:
  void Append(std::string_view a, std::string_view b = {});
  ByteSink* out_ = nullptr;
  std::vector<std::string> chunks_;
  std::size_t size_ = 0;
};

}  // namespace hollowtype
