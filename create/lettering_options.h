#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "create/text_lettering.h"
#include "text/program_error.h"

namespace hollowtype {

// The box of what the height measures names neither "em" nor one character.
class ReferenceCharacterError : public ProgramError {
 public:
  explicit ReferenceCharacterError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// What an option's value is: a switch ("1" on, "0" off), a number or a text
// typed as it stands, or one of the row's choices by its name.
enum class OptionValue { kSwitch, kNumber, kText, kChoice };

// The part of --help that lists an option: the lettering command's and
// `convert`'s own list (written in their texts), "文字組み", "切断・加工向け…".
enum class HelpSection { kCommand, kTypesetting, kCutting };

// The group of the window's settings dialog "詳細設定" that shows an option as
// a row; kNone: the main window's own boxes, or no box at all.
enum class DialogSection { kNone, kTypesetting, kCutting };

// One value of a choice: its name (the command line's, the settings file's)
// and the caption the dialog's list shows.
struct OptionChoice {
  std::string_view name;
  std::string_view caption;
};

// The values of the options as the rows read them (lettering_options.cpp).
struct OptionValues;

// One lettering option: everything the command line, the settings file, the
// settings dialog and the typed request know of it. The texts for the user
// are Japanese; --help and the messages go through Tr (po/en.po), the
// window shows its captions as written.
struct LetteringOption {
  std::string_view name;           // the long option: "--tolerance"
  std::string_view valueName{};    // what --help calls its value ("T"); empty for a switch
  std::string_view settingsKey{};  // the key the window keeps it under; empty: not kept as a row
  OptionValue value = OptionValue::kSwitch;
  std::string_view defaultText{};  // the text of its default: what a new settings file and the dialog hold
  std::string_view help{};         // its lines of --help (TrMark), the first after the option
  HelpSection helpSection = HelpSection::kCommand;
  DialogSection dialogSection = DialogSection::kNone;
  std::string_view caption{};  // the dialog's label, or a switch's caption
  std::string_view hint{};     // the dialog's tooltip
  std::span<const OptionChoice> choices{};
  // A choice's refusal of another value (TrMark, {1}: the value).
  std::string_view unknownChoice{};
  // Reads `text` into `values`; an empty text keeps what the row keeps for
  // an empty box. Throws InvalidNumberError, OutOfRangeError,
  // HatchParameterError or ReferenceCharacterError naming the value.
  void (*read)(std::string_view text, OptionValues& values) = nullptr;
};

// Every lettering option, in the order of --help and of the dialog.
std::span<const LetteringOption> LetteringOptionTable();

// The row of `name` ("--arcs"); nullptr for an option that is none.
const LetteringOption* FindLetteringOption(std::string_view name);

// The texts of the options given, by the row's name: a switch "1" (on) or
// "0" (off), any other value as typed (UTF-8).
using OptionTexts = std::map<std::string, std::string, std::less<>>;

// How the rows read what the window's boxes or the command line give.
struct OptionReading {
  // False under the older command's rules: an empty curve division is then
  // refused as not a number.
  bool emptyTakesDefault = true;
  // The command line refuses a negative pitch, which the window's box takes.
  bool positivePitch = false;
  // A pitch given turns the hatch on too: the lettering command checks a
  // pitch against the height so even when it does not hatch.
  bool pitchHatches = false;
};

// Reads the texts given into the lettering's choices, row by row in the
// table's order; an option not given keeps its default. The hatch is on with
// --hatch or --no-outline, at --pitch's value (read and checked whenever it is
// given). Throws as the rows' readers.
LetteringChoices ReadLetteringOptions(const OptionTexts& given, const OptionReading& reading = {});

// The text of the default of the option `name` (a row of the table).
std::string LetteringOptionDefault(std::string_view name);

// The texts of the settings dialog's rows at their defaults, by the rows'
// names: what a first start shows.
OptionTexts DialogRowDefaults();

// The choice named `text` of a choice row, its index in the row's choices.
std::optional<std::size_t> ChoiceIndex(const LetteringOption& option, std::string_view text);

// A pair of options that cannot be given together, as the message that says
// so, in the user's language; nothing when `given` (long names) holds none.
std::optional<std::string> ConflictingLetteringOptions(const std::set<std::string>& given);

// The lines of --help of the rows of `section`, in the user's language: the
// option and its value, its help from the 25th column.
std::string LetteringOptionHelp(HelpSection section);

}  // namespace hollowtype
