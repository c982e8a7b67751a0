#include "textentity/text_control_codes.h"

#include <cctype>
#include <cstdint>

#include "unicode/utf8.h"

namespace hollowtype {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// What the control code at the start of `rest` (the text after "%%") stands
// for, and how many bytes it takes; 0 bytes when it is no control code.
struct ControlCode {
  std::string replacement;
  std::size_t length = 0;
};

ControlCode ReadControlCode(std::string_view rest) {
  if (rest.empty()) return {};
  switch (std::tolower(static_cast<unsigned char>(rest[0]))) {
    case 'd': return {"\u00B0", 1};
    case 'p': return {"\u00B1", 1};
    case 'c': return {"\u00D8", 1};
    case '%': return {"%", 1};
    case 'u':
    case 'o':
    case 'k': return {"", 1};
    default: break;
  }
  if (rest.size() >= 3 && IsDigit(rest[0]) && IsDigit(rest[1]) && IsDigit(rest[2])) {
    const std::uint32_t code =
        static_cast<std::uint32_t>((rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0'));
    if (code == 0) return {};
    // A control character draws nothing, and a line end would break a TEXT,
    // or a line of an MTEXT, in two.
    if (code < 0x20) return {"", 3};
    return {CodePointToUtf8(code), 3};
  }
  return {};
}

}  // namespace

std::string DisplayedText(std::string_view contents) {
  std::string out;
  out.reserve(contents.size());
  for (std::size_t at = 0; at < contents.size();) {
    if (contents.compare(at, 2, "%%") == 0) {
      const ControlCode code = ReadControlCode(contents.substr(at + 2));
      if (code.length > 0) {
        out += code.replacement;
        at += 2 + code.length;
        continue;
      }
    }
    out += contents[at++];
  }
  return out;
}

}  // namespace hollowtype
