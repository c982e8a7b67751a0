#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "drawing/insertable_entities.h"
#include "text/program_error.h"

namespace hollowtype {

// A command text the host does not carry out; the message names it.
class CommandError : public ProgramError {
 public:
  explicit CommandError(const std::string& message) : ProgramError(ErrorKind::kUnsupported, message) {}
};

// One of the two insertions the host carries out. Answers are separated by
// CR or blank, and each ends with one:
//   -INSERT "<file>"⏎S 1 R 0 E Y⏎        the user picks the point; the file
//                                          becomes a block named after it
//                                          and is inserted exploded
//   -INSERT "*<file>"⏎<x>,<y>⏎<scale>⏎<rotation>⏎   exploded at the point,
//                                          no block definition left
struct InsertCommand {
  std::filesystem::path file;
  bool asterisk = false;
  std::optional<Point3> point;  // given in the asterisk form
  double scale = 1;
  double rotationDegrees = 0;
};

// Throws CommandError naming the command for any other text.
InsertCommand ParseInsertCommand(const std::string& text);

// A point answer "x,y" or "x,y,z" (periods as decimal separators); nullopt
// when the text is no point.
std::optional<Point3> ParsePointAnswer(const std::string& text);

// The command text as shown in messages: CR as "\r", other control
// characters escaped (text/terminal_text.h).
std::string ShownCommand(const std::string& text);

}  // namespace hollowtype
