#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/program_error.h"

namespace hollowtype {

inline constexpr char kDefaultProgId[] = "AutoCAD.Application.24";

struct HostOptions {
  enum class Action { Serve, Register, Unregister, Help, Version };
  Action action = Action::Serve;
  std::string progId = kDefaultProgId;
  std::filesystem::path drawing;
  std::filesystem::path answers;  // "" : the terminal answers
  // --codepage: the character set (iconv name) of the drawing, whatever its
  // $DWGCODEPAGE says ("" : as the drawing says).
  std::string charset;
};

// The command line could not be understood; the message says why.
class HostUsageError : public ProgramError {
 public:
  explicit HostUsageError(const std::string& message) : ProgramError(ErrorKind::kUsage, message) {}
};

HostOptions ParseHostOptions(const std::vector<std::string>& arguments);

// The text of --help, in the user's language.
std::string HostUsage();

// The line of --version.
std::string HostVersion();

}  // namespace hollowtype
