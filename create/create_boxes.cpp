#include "create/create_boxes.h"

#include <string_view>

#include "create/lettering_options.h"
#include "create/number_parsing.h"
#include "create/size_texts.h"
#include "create/utf16_text.h"
#include "hatch/hatch_family.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

std::string Switch(bool on) { return on ? "1" : "0"; }

// The texts of the lettering options the boxes hold: the curve divisions and
// the cutter's outline always, the hatch boxes while hatching is checked and
// the typesetting rows, like the hatch, only for a run that draws (`drawn`).
OptionTexts OptionTextsOf(const CreateBoxes& boxes, bool drawn) {
  const CuttingBoxes& cutting = boxes.cutting;
  OptionTexts texts{{"--divisions", Utf16ToUtf8(boxes.divisionsText)},
                    {"--tolerance", Utf16ToUtf8(cutting.toleranceText)},
                    {"--arcs", Switch(cutting.arcs)},
                    {"--merge", Switch(cutting.merge)},
                    {"--offset", Utf16ToUtf8(cutting.offsetText)}};
  if (!drawn) return texts;
  if (boxes.hatch) {
    texts.insert({{"--hatch", "1"},
                  {"--pitch", Utf16ToUtf8(boxes.pitchText)},
                  {"--hatch-angle", Utf16ToUtf8(boxes.hatchAngleText)},
                  {"--cross-hatch", Switch(cutting.crossHatch)}});
  }
  const TypesettingBoxes& typesetting = boxes.typesetting;
  texts.insert({{"--kerning", Switch(typesetting.kerning)},
                {"--letter-spacing", Utf16ToUtf8(typesetting.letterSpacingText)},
                {"--line-spacing", Utf16ToUtf8(typesetting.lineSpacingText)},
                {"--align", AlignmentName(typesetting.alignment)},
                {"--vertical", Switch(typesetting.vertical)},
                {"--height-of", Utf16ToUtf8(typesetting.heightOfText)}});
  return texts;
}

}  // namespace

CreateRequest ParseCreateBoxes(const CreateBoxes& boxes, const CreateRules& rules) {
  CreateRequest request;
  const SizeTexts size{Utf16ToUtf8(boxes.heightText), Utf16ToUtf8(boxes.widthFactorText),
                       Utf16ToUtf8(boxes.obliqueText)};
  ReadSizeTexts(size, rules, request);
  request.text = boxes.text;
  request.dxfMode = boxes.dxfMode;
  // The hatch and typesetting boxes matter only to a run that draws.
  const bool drawn = !RunDrawsNothing(request.text, request.dxfMode, rules);
  const OptionReading reading{.emptyTakesDefault = rules.emptyBoxesTakeDefaults};
  SetLetteringChoices(ReadLetteringOptions(OptionTextsOf(boxes, drawn), reading), request);
  request.noOutline = boxes.noOutline;
  CheckHatchAtHeight(size, request);
  return request;
}

LetteringChoices ParseLetteringChoices(const CreateBoxes& boxes) {
  LetteringChoices choices = ReadLetteringOptions(OptionTextsOf(boxes, true));
  choices.noOutline = boxes.noOutline;
  return choices;
}

}  // namespace hollowtype
