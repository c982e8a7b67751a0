#pragma once

#include <string>

namespace hollowtype::test {

// What a shell command gave: its exit status (-1 when it did not end
// normally) and everything it wrote to standard output and standard error.
struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs `command` with /bin/sh, standard error joined to standard output.
CommandResult RunCommand(const std::string& command);

// `text` as one word for /bin/sh, whatever it holds.
std::string ShellQuote(const std::string& text);

}  // namespace hollowtype::test
