#include "cli/cli_lettering_options.h"

#include "cli/cli_cutting.h"
#include "cli/cli_typesetting.h"
#include "create/create_boxes.h"
#include "create/number_parsing.h"
#include "hatch/hatch_family.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {

// --no-outline checks hatching too, as the window's check boxes do: lettering
// is never made with neither outlines nor hatch lines.
const OptionTable<LetteringOptions>& LetteringOptionRows() {
  static const OptionTable<LetteringOptions> table{
      .flags =
          {
              {"--hatch", [](LetteringOptions& o) { o.hatch = true; }},
              {"--no-outline", [](LetteringOptions& o) { o.noOutline = o.hatch = true; }},
              {"--no-fallback", [](LetteringOptions& o) { o.noFallback = true; }},
              {"--bold", [](LetteringOptions& o) { o.bold = true; }},
              {"--italic", [](LetteringOptions& o) { o.italic = true; }},
              {"--kerning", [](LetteringOptions& o) { o.typesetting.kerning = true; }},
              {"--vertical", [](LetteringOptions& o) { o.typesetting.vertical = true; }},
              {"--arcs", [](LetteringOptions& o) { o.cutting.arcs = true; }},
              {"--merge", [](LetteringOptions& o) { o.cutting.merge = true; }},
              {"--cross-hatch", [](LetteringOptions& o) { o.cutting.crossHatch = true; }},
          },
      .values =
          {
              {"--divisions", [](LetteringOptions& o, const std::string& v) { o.divisions = v; }},
              {"--pitch", [](LetteringOptions& o, const std::string& v) { o.pitch = v; }},
              {"--font", [](LetteringOptions& o, const std::string& v) { o.font = v; }},
              {"--letter-spacing", [](LetteringOptions& o, const std::string& v) { o.typesetting.letterSpacing = v; }},
              {"--line-spacing", [](LetteringOptions& o, const std::string& v) { o.typesetting.lineSpacing = v; }},
              {"--align",
               [](LetteringOptions& o, const std::string& v) { o.typesetting.alignment = ParseAlignment(v); }},
              {"--height-of", [](LetteringOptions& o, const std::string& v) { o.typesetting.heightOf = v; }},
              {"--tolerance", [](LetteringOptions& o, const std::string& v) { o.cutting.tolerance = v; }},
              {"--offset", [](LetteringOptions& o, const std::string& v) { o.cutting.offset = v; }},
              {"--hatch-angle", [](LetteringOptions& o, const std::string& v) { o.cutting.hatchAngle = v; }},
          },
      .repeatable = {},
      .aliases = {{"--shx-font", "--font"}},
  };
  return table;
}

LetteringChoices ChoicesOf(const LetteringOptions& options) {
  CreateBoxes boxes;
  if (options.divisions) boxes.divisionsText = Utf8ToUtf16(Decoded(*options.divisions, "--divisions"));
  if (options.pitch) boxes.pitchText = Utf8ToUtf16(Decoded(*options.pitch, "--pitch"));
  boxes.hatch = options.hatch;
  boxes.noOutline = options.noOutline;
  SetCuttingBoxes(options.cutting, boxes);
  boxes.typesetting = TypesettingBoxesOf(options.typesetting);
  LetteringChoices choices = ParseLetteringChoices(boxes);
  if (options.pitch) {  // a pitch given is checked even without hatching
    const double pitch = ParseBoxReal(boxes.pitchText, TrMark("ﾋﾟｯﾁ"));
    HatchCount(HatchInput{0.0, pitch});  // refuses a pitch of 0
    if (pitch < 0) throw OutOfRangeError(Tr("ハッチングのピッチにはプラスの値を指定してください。"));
  }
  return choices;
}

std::optional<CanvasFont> FontOf(const LetteringOptions& options) {
  if (!options.font) return std::nullopt;
  CanvasFont font{Decoded(*options.font, "--font"), options.bold, options.italic};
  font.fallback = !options.noFallback;
  return font;
}

}  // namespace hollowtype
