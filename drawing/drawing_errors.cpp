#include "drawing/drawing_errors.h"

#include <cstdio>

#include "text/messages.h"

namespace hollowtype {
namespace {

std::string Message(std::size_t line, const std::string& reason, const std::string& file) {
  if (line == 0) return file.empty() ? reason : Format(Tr("図面「{1}」: {2}"), {file, reason});
  if (file.empty()) return Format(Tr("{1} 行目: {2}"), {std::to_string(line), reason});
  return Format(Tr("図面「{1}」の {2} 行目: {3}"), {file, std::to_string(line), reason});
}

}  // namespace

std::string ShownControls(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

DrawingFormatError::DrawingFormatError(std::size_t line, const std::string& reason, const std::string& file)
    : ProgramError(ErrorKind::kBadInput, Message(line, reason, file)), line_(line), reason_(reason) {}

}  // namespace hollowtype
