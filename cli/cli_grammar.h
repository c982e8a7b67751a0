#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/program_error.h"

namespace hollowtype {

// The options of one command: flags, options that take a value, those of
// them that may be given more than once, and other names of options (an
// alias stands for its option: given both, the option is given twice).
template <class Options>
struct OptionTable {
  std::map<std::string, std::function<void(Options&)>> flags;
  std::map<std::string, std::function<void(Options&, const std::string&)>> values;
  std::set<std::string> repeatable;
  std::map<std::string, std::string> aliases;
};

// Adds the rows of `rows`, which set the part `part` of the options, to
// `table`: options that several commands share are written once.
template <class Options, class Part>
void AddRows(OptionTable<Options>& table, const OptionTable<Part>& rows, Part Options::*part) {
  for (const auto& [name, setFlag] : rows.flags) {
    table.flags[name] = [set = setFlag, part](Options& o) { set(o.*part); };
  }
  for (const auto& [name, setValue] : rows.values) {
    table.values[name] = [set = setValue, part](Options& o, const std::string& v) { set(o.*part, v); };
  }
  table.repeatable.insert(rows.repeatable.begin(), rows.repeatable.end());
  table.aliases.insert(rows.aliases.begin(), rows.aliases.end());
}

// The long name of an option given by its short one (-o, -h).
std::string LongOptionName(const std::string& argument);

// The value of an option is not a number, or out of range.
class OptionValueError : public ProgramError {
 public:
  explicit OptionValueError(const std::string& message) : ProgramError(ErrorKind::kBadValue, message) {}
};

// Runs `read`, which reads the values the command line gave as the run reads
// them: a value that is not a number, out of range or unusable for hatching
// (an error of kind kBadInput) is the command line's fault (OptionValueError,
// with the message of the error met).
void ReadOptionValues(const std::function<void()>& read);

// Reads `arguments` by the grammar every command of the program shares:
// "-o" and "-h" stand for "--output" and "--help"; a long option takes its
// value as the next argument or after "=" in the same one (--height=5); an
// option may be given once
// unless its table says otherwise; "--" ends the options; anything else that
// begins with "-" is an unknown option; the other arguments go to
// `positional` in order. Returns the long names of the options given, an
// alias under its own name and its option's. Throws UsageError.
template <class Options>
std::set<std::string> ParseArguments(const std::vector<std::string>& arguments, const OptionTable<Options>& table,
                                     Options& options, const std::function<void(const std::string&)>& positional);

// The text of an argument, decoded from the locale's character set (UTF-8
// under the C locale). Throws TextEncodingError naming `argument`.
std::string Decoded(const std::string& bytes, std::string_view argument);

// Runs a command and turns what it throws into the command line's exit
// status and one line on standard error, "<program>: <message>", by the
// error's kind (ExitStatusFor): `usageHint` follows the message of a usage
// error, the hint of --list-fonts that of a face the user named that is not
// installed. An error that is not ours is reported as an internal one (1).
int ExitStatusOf(std::string_view program, const std::string& usageHint, const std::function<int()>& command);

// The exit status of an error of `kind`: the command line is wrong (2) for a
// usage error, a value to change (an option's, the encoding of an argument or
// a text file, a value that takes more points than a run can work through)
// and a face that is not installed; the run failed (1) for any other.
int ExitStatusFor(ErrorKind kind);

// Exit statuses shared by the commands.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitCommandLineWrong = 2;

// ---- implementation ----

void ThrowRepeatedOption(const std::string& argument);
void ThrowMissingValue(const std::string& argument);
void ThrowUnknownOption(const std::string& argument);
void ThrowValueOfAFlag(const std::string& name);

// A long option with its value in the same argument ("--height=5"): its name
// and value; nothing for any other argument.
std::optional<std::pair<std::string, std::string>> SplitAttachedValue(const std::string& argument);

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
    const auto attached = onlyPositional ? std::nullopt : SplitAttachedValue(argument);
    const std::string written = attached ? attached->first : LongOptionName(argument);
    const auto alias = table.aliases.find(written);
    const std::string name = alias == table.aliases.end() ? written : alias->second;
    const bool flag = !onlyPositional && table.flags.contains(name);
    const bool value = !onlyPositional && table.values.contains(name);
    if ((flag || value) && !given.insert(name).second && !table.repeatable.contains(name)) {
      ThrowRepeatedOption(attached ? name : argument);
    }
    if (flag || value) given.insert(written);
    if (flag) {
      if (attached) ThrowValueOfAFlag(name);
      table.flags.at(name)(options);
    } else if (value) {
      if (attached) {
        table.values.at(name)(options, attached->second);
        continue;
      }
      if (i + 1 >= arguments.size()) ThrowMissingValue(argument);
      table.values.at(name)(options, arguments[++i]);
    } else if (attached) {
      ThrowUnknownOption(name);
    } else if (!onlyPositional && argument.size() > 1 && argument[0] == '-') {
      ThrowUnknownOption(argument);
    } else {
      positional(argument);
    }
  }
  return given;
}

}  // namespace hollowtype
