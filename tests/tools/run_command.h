#pragma once

#include <filesystem>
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

// What a program gave with its standard output and standard error kept
// apart: its exit status (-1 when it did not end normally) and both texts.
struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `command` with /bin/sh, `input` as its standard input; the outputs go
// through files in `folder`.
ProgramResult RunProgram(const std::string& command, const std::filesystem::path& folder,
                         const std::string& input = "");

// How many lines `text` has (its line breaks).
int LineCount(const std::string& text);

// `text` as one word for /bin/sh, whatever it holds.
std::string ShellQuote(const std::string& text);

}  // namespace hollowtype::test
