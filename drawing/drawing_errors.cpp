#include "drawing/drawing_errors.h"

#include "text/messages.h"

namespace hollowtype {
namespace {

std::string Message(std::size_t line, const std::string& reason, const std::string& file) {
  if (line == 0) return file.empty() ? reason : Format(Tr("図面「{1}」: {2}"), {file, reason});
  if (file.empty()) return Format(Tr("{1} 行目: {2}"), {std::to_string(line), reason});
  return Format(Tr("図面「{1}」の {2} 行目: {3}"), {file, std::to_string(line), reason});
}

}  // namespace

DrawingFormatError::DrawingFormatError(std::size_t line, const std::string& reason, const std::string& file)
    : std::runtime_error(Message(line, reason, file)), line_(line), reason_(reason) {}

}  // namespace hollowtype
