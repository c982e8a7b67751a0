#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/program_error.h"

namespace hollowtype {

// The bytes are not a DXF drawing this library can keep without loss: a DWG,
// a release it does not read, a cut-off file, a bad group. The
// message (Japanese) names the line when there is one.
class DrawingFormatError : public ProgramError {
 public:
  // `line` is 1-based, 0 when the problem concerns the whole file; `file`
  // names the file when it is known.
  DrawingFormatError(std::size_t line, const std::string& reason, const std::string& file = "");
  explicit DrawingFormatError(const std::string& reason) : DrawingFormatError(0, reason) {}

  std::size_t Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::size_t line_ = 0;
  std::string reason_;
};

// An edit the drawing cannot take: an object that is not there, a block
// definition still in use, an entity kind that cannot be inserted.
class DrawingEditError : public ProgramError {
 public:
  explicit DrawingEditError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// Text for a message with its control characters shown as escapes (\r,
// \n, \x1B …), so that a value that holds them prints as one line and
// moves no terminal.
std::string ShownControls(std::string_view text);

// The file of a drawing could not be read.
class DrawingReadError : public ProgramError {
 public:
  explicit DrawingReadError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

}  // namespace hollowtype
