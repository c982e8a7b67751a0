#include "cli/cli_lettering_options.h"

#include "cli/cli_options.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// The row of a table option on the command line: a switch sets "1", a value
// is kept as given; a choice must name one of the row's.
void AddTableOption(OptionTable<LetteringOptions>& table, const LetteringOption& option) {
  const std::string name(option.name);
  if (option.value == OptionValue::kSwitch) {
    table.flags[name] = [name, on = std::string("1")](LetteringOptions& o) { o.given.insert_or_assign(name, on); };
    return;
  }
  table.values[name] = [name, &option](LetteringOptions& o, const std::string& v) {
    if (option.value == OptionValue::kChoice && !ChoiceIndex(option, v)) {
      throw UsageError(Format(Tr(std::string(option.unknownChoice).c_str()), {v}));
    }
    o.given[name] = v;
  };
}

OptionTable<LetteringOptions> MakeRows() {
  OptionTable<LetteringOptions> table{
      .flags =
          {
              {"--no-fallback", [](LetteringOptions& o) { o.noFallback = true; }},
              {"--bold", [](LetteringOptions& o) { o.bold = true; }},
              {"--italic", [](LetteringOptions& o) { o.italic = true; }},
          },
      .values = {{"--font", [](LetteringOptions& o, const std::string& v) { o.font = v; }}},
      .repeatable = {},
      .aliases = {{"--shx-font", "--font"}},
  };
  for (const LetteringOption& option : LetteringOptionTable()) AddTableOption(table, option);
  return table;
}

}  // namespace

const OptionTable<LetteringOptions>& LetteringOptionRows() {
  static const OptionTable<LetteringOptions> table = MakeRows();
  return table;
}

void CheckLetteringOptions(const std::set<std::string>& given) {
  if (const std::optional<std::string> conflict = ConflictingLetteringOptions(given)) throw UsageError(*conflict);
}

LetteringChoices ChoicesOf(const LetteringOptions& options, const CreateRules& rules, bool pitchHatches) {
  OptionTexts texts;
  for (const auto& [name, value] : options.given) texts[name] = Decoded(value, name);
  return ReadLetteringOptions(
      texts, {.emptyTakesDefault = rules.emptyBoxesTakeDefaults, .positivePitch = true, .pitchHatches = pitchHatches});
}

std::optional<CanvasFont> FontOf(const LetteringOptions& options) {
  if (!options.font) return std::nullopt;
  CanvasFont font{Decoded(*options.font, "--font"), options.bold, options.italic};
  font.fallback = !options.noFallback;
  return font;
}

}  // namespace hollowtype
