#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "create/create_rules.h"
#include "create/size_texts.h"
#include "create/text_lettering.h"
#include "fonts/glyph_canvas.h"

namespace hollowtype {

// A command-line run, its texts decoded: the text, its size as given, the
// lettering's choices read, the font, the file.
struct CliRequest {
  std::u16string text;
  SizeTexts size;
  LetteringChoices choices;
  // The pitch as given (UTF-8), which a warning quotes.
  std::string pitchText;
  bool dxfMode = true;  // false: into the CAD program's drawing (--cad)
  CanvasFont font{"ＭＳ Ｐ明朝", false, false};
  std::filesystem::path output;  // the bytes given; "-" is standard output
  std::optional<OutputFormat> format;
  // Whether --font named the font: with --cad-convert, only then is a TEXT
  // whose style has no TrueType font converted (in that font).
  bool fontGiven = false;
  double dotsPerInch = kDefaultPngDotsPerInch;  // of a PNG picture
  std::optional<std::string> layer;             // UTF-8
  const CreateRules* rules = &kOrdinaryRules;
};

// Decodes the texts of the options (the text, --font and --layer in the
// locale's character set, UTF-8 under the C locale; a --text-file in UTF-8),
// refusing bytes that are not valid there (TextEncodingError naming the
// offset). The output path is kept as the bytes given. Without a text (the
// conversion takes it from the CAD program) the text stays empty. The
// values are read as the run will read them: one that is not a number or out
// of range throws OptionValueError, and a face that is not installed
// UnknownFaceError.
CliRequest DecodeCliOptions(const CliOptions& options);

// The request of the run. Beyond what the window refuses, the command line
// refuses a height or a width factor of 0, which would flatten the lettering
// to a line, and a negative hatch pitch (OutOfRangeError), and it draws the
// whole text, not only the first 255 code units.
CreateRequest CliCreateRequest(const CliRequest& cli);

// True when the font has no bold face of its own and bold is made up by
// growing its contours, which makes overlapping strokes cross.
bool SynthesisesBold(const CanvasFont& font);
// The notice that such a bold's contours cross and --merge joins them.
std::string BoldSynthesisNotice(const std::string& faceName);

// Values that work but are almost surely mistakes, as messages, and the
// notice of a synthesised bold without merging.
std::vector<std::string> CliWarnings(const CliRequest& cli, const CreateRequest& request);

}  // namespace hollowtype
