#pragma once

#include <optional>
#include <string>

#include "cli/cli_grammar.h"
#include "cli/cutting_arguments.h"
#include "cli/typesetting_arguments.h"
#include "create/text_lettering.h"
#include "fonts/glyph_canvas.h"

namespace hollowtype {

// The options of the lettering itself, the same in the lettering command,
// `convert` and --cad-convert; their values still as the bytes given.
struct LetteringOptions {
  std::optional<std::string> divisions;  // --divisions
  std::optional<std::string> pitch;      // --pitch
  bool hatch = false;                    // --hatch
  bool noOutline = false;                // --no-outline (hatching too)
  bool noFallback = false;               // --no-fallback
  // --font, and its other name --shx-font: the lettering's font, or, where
  // TEXT entities are converted, the font of those whose style has no
  // TrueType font (an SHX font, a font this machine lacks, no such style).
  std::optional<std::string> font;
  bool bold = false, italic = false;  // of --font
  TypesettingArguments typesetting;   // --kerning, --letter-spacing, --line-spacing, --align, --vertical, --height-of
  CuttingArguments cutting;           // --tolerance, --arcs, --merge, --offset, --hatch-angle, --cross-hatch
};

// The rows of these options, which each command's table adds (AddRows).
const OptionTable<LetteringOptions>& LetteringOptionRows();

// The choices of a conversion, read as the window reads its boxes: curve
// divisions from 1 to 100 (default 5), the pitch a number that hatches, the
// hatch angle a number, the tolerance at least a millionth, the offset a
// number. Throws InvalidNumberError, OutOfRangeError, HatchParameterError and
// TextEncodingError.
LetteringChoices ChoicesOf(const LetteringOptions& options);

// The font --font names, with --bold and --italic; nullopt without --font.
std::optional<CanvasFont> FontOf(const LetteringOptions& options);

}  // namespace hollowtype
