#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"

namespace hollowtype {

// The options of one command: flags, options that take a value, and those of
// them that may be given more than once.
template <class Options>
struct OptionTable {
  std::map<std::string, std::function<void(Options&)>> flags;
  std::map<std::string, std::function<void(Options&, const std::string&)>> values;
  std::set<std::string> repeatable;
};

// The long name of an option given by its short one (-o, -h).
std::string LongOptionName(const std::string& argument);

// Reads `arguments` by the grammar every command of the program shares:
// "-o" and "-h" stand for "--output" and "--help"; an option may be given once
// unless its table says otherwise; "--" ends the options; anything else that
// begins with "-" is an unknown option; the other arguments go to
// `positional` in order. Returns the long names of the options given.
// Throws UsageError.
template <class Options>
std::set<std::string> ParseArguments(const std::vector<std::string>& arguments, const OptionTable<Options>& table,
                                     Options& options, const std::function<void(const std::string&)>& positional);

// The text of an argument, decoded from the locale's character set (UTF-8
// under the C locale). Throws TextEncodingError naming `argument`.
std::string Decoded(const std::string& bytes, std::string_view argument);

// Runs a command and turns what it throws into the command line's exit
// status and one line on standard error, "<program>: <message>":
// UsageError, TextEncodingError and UnknownFaceError (a face the user named
// that is not installed) are the command line's fault (2, with `usageHint`
// after a usage error, the hint of --list-fonts after an unknown face); any
// other error is the run's (1).
int ExitStatusOf(std::string_view program, const std::string& usageHint, const std::function<int()>& command);

// Exit statuses shared by the commands.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitCommandLineWrong = 2;

// ---- implementation ----

void ThrowRepeatedOption(const std::string& argument);
void ThrowMissingValue(const std::string& argument);
void ThrowUnknownOption(const std::string& argument);

template <class Options>
std::set<std::string> ParseArguments(const std::vector<std::string>& arguments, const OptionTable<Options>& table,
                                     Options& options, const std::function<void(const std::string&)>& positional) {
  std::set<std::string> given;
  bool onlyPositional = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!onlyPositional && argument == "--") {
      onlyPositional = true;
      continue;
    }
    const std::string name = LongOptionName(argument);
    const bool flag = !onlyPositional && table.flags.contains(name);
    const bool value = !onlyPositional && table.values.contains(name);
    if ((flag || value) && !given.insert(name).second && !table.repeatable.contains(name)) {
      ThrowRepeatedOption(argument);
    }
    if (flag) {
      table.flags.at(name)(options);
    } else if (value) {
      if (i + 1 >= arguments.size()) ThrowMissingValue(argument);
      table.values.at(name)(options, arguments[++i]);
    } else if (!onlyPositional && argument.size() > 1 && argument[0] == '-') {
      ThrowUnknownOption(argument);
    } else {
      positional(argument);
    }
  }
  return given;
}

}  // namespace hollowtype
