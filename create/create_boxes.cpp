#include "create/create_boxes.h"

#include <string_view>

#include "create/lettering_options.h"
#include "create/number_parsing.h"
#include "create/size_texts.h"
#include "hatch/hatch_family.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// The texts of the lettering options the boxes hold: the curve divisions and
// the cutter's outline always, the hatch boxes while hatching is checked and
// the typesetting rows, like the hatch, only for a run that draws (`drawn`).
OptionTexts OptionTextsOf(const CreateBoxes& boxes, bool drawn) {
  OptionTexts texts{{"--divisions", Utf16ToUtf8(boxes.divisionsText)}};
  for (const auto& [name, text] : boxes.dialogRows) {
    const LetteringOption* option = FindLetteringOption(name);
    if (drawn || (option && option->dialogSection != DialogSection::kTypesetting)) texts.emplace(name, text);
  }
  if (drawn && boxes.hatch) {
    texts.insert({{"--hatch", "1"},
                  {"--pitch", Utf16ToUtf8(boxes.pitchText)},
                  {"--hatch-angle", Utf16ToUtf8(boxes.hatchAngleText)}});
  }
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
  RequireHeightForHatching(size, drawn && boxes.hatch);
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
