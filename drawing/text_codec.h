#pragma once

#include <string>
#include <string_view>

namespace hollowtype {

// The character set of a drawing's strings: UTF-8 from DXF R2007 on, the code
// page of $DWGCODEPAGE before (ANSI_932 is Shift-JIS), and characters that
// the code page cannot hold written as \U+XXXX, as CAD programs do.
class TextCodec {
 public:
  // `charset` is an iconv name ("UTF-8", "CP932", …).
  explicit TextCodec(std::string charset = "UTF-8");

  // The codec of a drawing: its version string ("AC1009", …), its
  // $DWGCODEPAGE ("" when absent), whether the file starts with a UTF-8
  // byte-order mark, and the character set to assume when nothing says
  // (the machine's ANSI code page).
  static TextCodec ForDrawing(std::string_view version, std::string_view codePage, bool utf8Mark,
                              const std::string& fallbackCharset);

  // DXF bytes to UTF-8: \U+XXXX escapes become their characters, bytes
  // that are not valid in the character set become U+FFFD.
  std::string Decode(std::string_view bytes) const;
  // Whether every byte of `bytes` is valid in the character set, so that
  // Decode gives the characters written and no U+FFFD stands in for any.
  bool Decodes(std::string_view bytes) const;
  // UTF-8 to DXF bytes; characters the character set cannot hold become \U+XXXX.
  std::string Encode(std::string_view utf8) const;

  const std::string& Charset() const { return charset_; }

 private:
  std::string charset_;
  bool utf8_ = true;
};

// The iconv name of a $DWGCODEPAGE value ("ANSI_932" → "CP932"), "" when unknown.
std::string CharsetOfCodePage(std::string_view codePage);

}  // namespace hollowtype
