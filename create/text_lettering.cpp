#include "create/text_lettering.h"

#include <cmath>
#include <limits>

#include "create/text_control_codes.h"
#include "create/utf16_text.h"

namespace hollowtype {

TextValueProblem ProblemOfValues(const TextValues& text) {
  const bool finite = std::isfinite(text.x) && std::isfinite(text.y) && std::isfinite(text.z) &&
                      std::isfinite(text.height) && std::isfinite(text.widthFactor) &&
                      std::isfinite(text.rotationDegrees) && std::isfinite(text.obliqueDegrees);
  if (!finite || text.height == 0 || text.widthFactor == 0) return TextValueProblem::kUnusableSize;
  if (std::fabs(text.obliqueDegrees) >= kMaxObliqueDegrees) return TextValueProblem::kSteepOblique;
  return TextValueProblem::kNone;
}

CreateRequest LetteringRequest(const TextValues& text, const LetteringChoices& choices) {
  CreateRequest request;
  request.text = Utf8ToUtf16(DisplayedText(text.contents));
  request.height = IsUpsideDown(text) ? -text.height : text.height;
  request.widthFactor = IsBackward(text) ? -text.widthFactor : text.widthFactor;
  // A CAD program slants the letters before it flips them, so a backward or
  // an upside-down TEXT leans the other way; the glyph engine shears after the
  // flip, so such a TEXT takes the opposite angle. Both flips together are a
  // half turn, which keeps the lean.
  const bool flippedOnce = IsBackward(text) != IsUpsideDown(text);
  request.obliqueDegrees = flippedOnce ? -text.obliqueDegrees : text.obliqueDegrees;
  request.divisions = choices.divisions;
  if (choices.hatchPitch) {
    request.hatch = HatchInput{*request.height, *choices.hatchPitch, choices.hatchAngleDegrees, choices.crossHatch};
  }
  request.shape = choices.shape;
  request.noOutline = choices.noOutline;
  request.typesetting = choices.typesetting;
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  return request;
}

}  // namespace hollowtype
