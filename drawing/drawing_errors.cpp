#include "drawing/drawing_errors.h"

namespace hollowtype {
namespace {

std::string Message(std::size_t line, const std::string& reason, const std::string& file) {
  std::string where = file.empty() ? std::string() : "図面「" + file + "」";
  if (line > 0) where += (file.empty() ? "" : "の ") + std::to_string(line) + " 行目";
  return where.empty() ? reason : where + ": " + reason;
}

}  // namespace

DrawingFormatError::DrawingFormatError(std::size_t line, const std::string& reason, const std::string& file)
    : std::runtime_error(Message(line, reason, file)), line_(line), reason_(reason) {}

}  // namespace hollowtype
