#include "create/create_boxes.h"

#include <algorithm>
#include <string_view>

#include "create/number_parsing.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// The labels of the boxes, which messages name (translated like any message).
constexpr std::string_view kHeightLabel = TrMark("文字高さ");
constexpr std::string_view kWidthFactorLabel = TrMark("横幅係数");
constexpr std::string_view kObliqueLabel = TrMark("傾斜角度");
constexpr std::string_view kDivisionsLabel = TrMark("曲線分割数");
constexpr std::string_view kPitchLabel = TrMark("ﾋﾟｯﾁ");
constexpr std::string_view kHatchAngleLabel = TrMark("角度");

// The up-down control offers 1 to 10 samples per curve piece. A typed value
// below 1 would collapse every curve to its end points (and a contour of only
// curves to a single vertex); a huge one would fill memory with billions of
// points, since a contour has no point limit. 100 is ten times the finest the
// control offers and far beyond what any plotter or screen shows.
constexpr std::int32_t kMinDivisions = 1;
constexpr std::int32_t kMaxDivisions = 100;

std::int32_t CheckedDivisions(std::int32_t divisions) {
  if (divisions < kMinDivisions || divisions > kMaxDivisions) {
    throw OutOfRangeError(Format(Tr("「曲線分割数」は {1} 以上 {2} 以下にしてください。"),
                                 {std::to_string(kMinDivisions), std::to_string(kMaxDivisions)}));
  }
  return divisions;
}

// An empty box keeps its default when the rules allow it; otherwise the box
// must hold a number.
bool TakesDefault(const std::u16string& box, const CreateRules& rules) {
  return box.empty() && rules.emptyBoxesTakeDefaults;
}

// The hatch height comes from the height box and the pitch from its own box;
// both must be numbers, and together they must give a sensible set of lines.
std::optional<HatchInput> ParseHatchBoxes(const CreateBoxes& boxes) {
  if (!boxes.hatch) return std::nullopt;
  if (boxes.heightText.empty()) {
    throw InvalidNumberError(Tr("ハッチングするには「文字高さ」を入力してください。"));
  }
  HatchInput hatch{ParseBoxReal(boxes.heightText, kHeightLabel), ParseBoxReal(boxes.pitchText, kPitchLabel)};
  HatchCount(hatch);  // throws for a pitch of 0 or more lines than any lettering needs
  if (!boxes.hatchAngleText.empty()) hatch.angleDegrees = ParseBoxReal(boxes.hatchAngleText, kHatchAngleLabel);
  hatch.cross = boxes.cutting.crossHatch;
  return hatch;
}

}  // namespace

bool DrawsNothing(std::u16string_view text, const CreateRules& rules) {
  if (!rules.blankTextDrawsNothing) return text.empty();
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

bool RunDrawsNothing(std::u16string_view text, bool dxfMode, const CreateRules& rules) {
  return DrawsNothing(text, rules) || (!dxfMode && !rules.drawingModeAllowed);
}

CreateRequest ParseCreateBoxes(const CreateBoxes& boxes, const CreateRules& rules) {
  CreateRequest request;
  request.height = TakesDefault(boxes.heightText, rules)
                       ? std::nullopt
                       : std::optional<double>(ParseBoxReal(boxes.heightText, kHeightLabel));
  request.widthFactor = TakesDefault(boxes.widthFactorText, rules)
                            ? std::nullopt
                            : std::optional<double>(ParseBoxReal(boxes.widthFactorText, kWidthFactorLabel));
  if (!TakesDefault(boxes.obliqueText, rules)) request.obliqueDegrees = ParseBoxReal(boxes.obliqueText, kObliqueLabel);
  if (!TakesDefault(boxes.divisionsText, rules)) {
    request.divisions = CheckedDivisions(ParseBoxInteger(boxes.divisionsText, kDivisionsLabel));
  }
  request.shape = ParseCuttingBoxes(boxes.cutting);
  request.text = boxes.text;
  request.noOutline = boxes.noOutline;
  request.dxfMode = boxes.dxfMode;
  // The hatch and typesetting boxes matter only to a run that draws.
  if (RunDrawsNothing(request.text, request.dxfMode, rules)) return request;
  request.hatch = ParseHatchBoxes(boxes);
  request.typesetting = ParseTypesettingBoxes(boxes.typesetting);
  return request;
}

LetteringChoices ParseLetteringChoices(const CreateBoxes& boxes) {
  LetteringChoices choices;
  if (!TakesDefault(boxes.divisionsText, kOrdinaryRules)) {
    choices.divisions = CheckedDivisions(ParseBoxInteger(boxes.divisionsText, kDivisionsLabel));
  }
  if (boxes.hatch) {
    choices.hatchPitch = ParseBoxReal(boxes.pitchText, kPitchLabel);
    HatchCount(HatchInput{0.0, *choices.hatchPitch});  // refuses a pitch of 0
    if (!boxes.hatchAngleText.empty()) choices.hatchAngleDegrees = ParseBoxReal(boxes.hatchAngleText, kHatchAngleLabel);
    choices.crossHatch = boxes.cutting.crossHatch;
  }
  choices.noOutline = boxes.noOutline;
  choices.shape = ParseCuttingBoxes(boxes.cutting);
  choices.typesetting = ParseTypesettingBoxes(boxes.typesetting);
  return choices;
}

}  // namespace hollowtype
