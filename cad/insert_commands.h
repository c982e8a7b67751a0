#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "text/program_error.h"

namespace hollowtype {

// The file's path cannot be written into a command: a double quote would end
// the quoted path early and a line break would answer a prompt with the
// rest, so the CAD program would do something else than insert the file.
class CommandPathError : public ProgramError {
 public:
  explicit CommandPathError(const std::string& message) : ProgramError(ErrorKind::kUnsupported, message) {}
};

// The command that inserts `file` exploded with scale 1 and rotation 0 at the
// point the user picks in the CAD program (CR ends each answer; the blanks in
// "S 1 R 0 E Y" end answers too):
//   -INSERT "<file>"⏎S 1 R 0 E Y⏎
std::string OrdinaryInsertCommand(const std::filesystem::path& file);

// The command that inserts `file` exploded ("*") at (x, y) with scale 1 and
// `rotationDegrees`, the numbers in the general number format:
//   -INSERT "*<file>"⏎<x>,<y>⏎1⏎<rotation>⏎
std::string ConversionInsertCommand(const std::filesystem::path& file, long double x, long double y,
                                    long double rotationDegrees);

}  // namespace hollowtype
