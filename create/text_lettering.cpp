#include "create/text_lettering.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "textentity/text_control_codes.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// The length of the baseline from the insertion point to the alignment point.
double BaselineLength(const TextValues& text) {
  return std::hypot(text.alignX - text.x, text.alignY - text.y, text.alignZ - text.z);
}

// The lines' alignment of the TEXT's lettering.
LineAlignment LinesAlignment(const TextValues& text) {
  switch (text.horizontalAlignment) {
    case kTextCenter:
    case kTextAligned:
    case kTextMiddle:
    case kTextFit: return LineAlignment::kCenter;
    case kTextRight: return LineAlignment::kRight;
    default: return LineAlignment::kLeft;
  }
}

// The baseline against the origin and the stretch between the two points.
LineAnchor AnchorOf(const TextValues& text) {
  LineAnchor anchor;
  if (StandsBetweenPoints(text)) {
    anchor.stretchedLength = BaselineLength(text);
    anchor.stretchHeight = text.horizontalAlignment == kTextAligned;
    return anchor;
  }
  if (text.horizontalAlignment == kTextMiddle) {
    anchor.baseline = BaselinePosition::kMiddleOfBodyOnOrigin;
    return anchor;
  }
  switch (text.verticalAlignment) {
    case kTextBottom: anchor.baseline = BaselinePosition::kDescendersOnOrigin; break;
    case kTextVerticalMiddle: anchor.baseline = BaselinePosition::kHalfHeightOnOrigin; break;
    case kTextTop: anchor.baseline = BaselinePosition::kHeightOnOrigin; break;
    default: break;
  }
  return anchor;
}

}  // namespace

std::optional<HatchInput> HatchOf(const LetteringChoices& choices, double height) {
  if (!choices.hatchPitch) return std::nullopt;
  return HatchInput{height, *choices.hatchPitch, choices.hatchAngleDegrees, choices.crossHatch};
}

void SetLetteringChoices(const LetteringChoices& choices, CreateRequest& request) {
  request.divisions = choices.divisions;
  request.hatch = HatchOf(choices, request.height.value_or(HatchInput{}.height));
  request.shape = choices.shape;
  request.noOutline = choices.noOutline;
  request.typesetting = choices.typesetting;
}

TextValueProblem ProblemOfValues(const TextValues& text) {
  const bool finite = std::isfinite(text.x) && std::isfinite(text.y) && std::isfinite(text.z) &&
                      std::isfinite(text.alignX) && std::isfinite(text.alignY) && std::isfinite(text.alignZ) &&
                      std::isfinite(text.height) && std::isfinite(text.widthFactor) &&
                      std::isfinite(text.rotationDegrees) && std::isfinite(text.obliqueDegrees);
  if (!finite || text.height == 0 || text.widthFactor == 0) return TextValueProblem::kUnusableSize;
  if (StandsBetweenPoints(text) && !(BaselineLength(text) > 0)) return TextValueProblem::kUnusableSize;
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
  SetLetteringChoices(choices, request);
  request.typesetting.alignment = LinesAlignment(text);
  request.anchor = AnchorOf(text);
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  return request;
}

TextOrigin LetteringOrigin(const TextValues& text) {
  if (HasDefaultAlignment(text)) return {text.x, text.y, text.z, text.rotationDegrees};
  if (!StandsBetweenPoints(text)) return {text.alignX, text.alignY, text.alignZ, text.rotationDegrees};
  const long double degreesPerRadian = 180.0L / std::numbers::pi_v<long double>;
  const double direction =
      static_cast<double>(std::atan2(text.alignY - text.y, text.alignX - text.x) * degreesPerRadian);
  return {(text.x + text.alignX) / 2, (text.y + text.alignY) / 2, (text.z + text.alignZ) / 2, direction};
}

}  // namespace hollowtype
