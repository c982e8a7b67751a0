#pragma once

#include <optional>
#include <set>
#include <string>

#include "cli/cli_grammar.h"
#include "create/create_rules.h"
#include "create/lettering_options.h"
#include "create/text_lettering.h"
#include "fonts/glyph_canvas.h"

namespace hollowtype {

// The options of the lettering itself, the same in the lettering command,
// `convert` and --cad-convert; their values still as the bytes given.
struct LetteringOptions {
  // The rows of the table of lettering options given (lettering_options.h):
  // a switch "1", any other value as the bytes given.
  OptionTexts given;
  bool noFallback = false;  // --no-fallback
  // --font, and its other name --shx-font: the lettering's font, or, where
  // TEXT entities are converted, the font of those whose style has no
  // TrueType font (an SHX font, a font this machine lacks, no such style).
  std::optional<std::string> font;
  bool bold = false, italic = false;  // of --font
};

// The rows of these options, which each command's table adds (AddRows): one
// for each row of the table of lettering options, and the font's.
const OptionTable<LetteringOptions>& LetteringOptionRows();

// Refuses the lettering options that cannot be given together; `given` holds
// the long names of the options given. Throws UsageError.
void CheckLetteringOptions(const std::set<std::string>& given);

// The choices of the lettering, read by the rows of the table from the
// values given, their texts decoded from the locale's character set; a
// negative pitch is refused too, and under the older command's rules an
// empty curve division. Throws InvalidNumberError, OutOfRangeError,
// HatchParameterError, ReferenceCharacterError and TextEncodingError.
// With `pitchHatches` a pitch given turns the hatch on (OptionReading).
LetteringChoices ChoicesOf(const LetteringOptions& options, const CreateRules& rules = kOrdinaryRules,
                           bool pitchHatches = false);

// The font --font names, with --bold and --italic; nullopt without --font.
std::optional<CanvasFont> FontOf(const LetteringOptions& options);

}  // namespace hollowtype
