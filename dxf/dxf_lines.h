#pragma once

#include <string>
#include <string_view>

namespace hollowtype {

// The text of the DXF file under construction. It is kept as one UTF-8 string
// in memory; every piece appended is followed by CR LF, so the file is the
// pieces in order. The file is converted and written once, by SaveDxf.
class DxfLines {
 public:
  // Appends one piece (which may itself hold several CR LF separated lines).
  void AppendPiece(std::string_view piece) {
    text_.append(piece);
    text_.append("\r\n");
  }
  // Appends whole lines, each already ending in CR LF.
  void AppendLines(std::string_view lines) { text_.append(lines); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace hollowtype
