#include "convert/text_lettering.h"

#include <limits>

#include "convert/text_control_codes.h"
#include "create/utf16_text.h"

namespace hollowtype {

CreateRequest LetteringRequest(const TextEntityValues& text, const LetteringChoices& choices) {
  const TextProperties& p = text.properties;
  CreateRequest request;
  request.text = Utf8ToUtf16(DisplayedText(p.contents));
  request.height = (p.generationFlags & kTextUpsideDown) ? -p.height : p.height;
  request.widthFactor = (p.generationFlags & kTextBackward) ? -p.widthFactor : p.widthFactor;
  // A CAD program slants the letters before it flips them, so a backward or
  // an upside-down TEXT leans the other way; the glyph engine shears after the
  // flip, so such a TEXT takes the opposite angle. Both flips together are a
  // half turn, which keeps the lean.
  const bool flippedOnce = ((p.generationFlags & kTextBackward) != 0) != ((p.generationFlags & kTextUpsideDown) != 0);
  request.obliqueDegrees = flippedOnce ? -text.obliqueDegrees : text.obliqueDegrees;
  request.divisions = choices.divisions;
  if (choices.hatchPitch) {
    request.hatch = HatchInput{*request.height, *choices.hatchPitch, choices.hatchAngleDegrees, choices.crossHatch};
  }
  request.shape = choices.shape;
  request.noOutline = choices.noOutline;
  // A file of its own, in the run's terms: the lettering goes on the layer
  // named here, not on the CAD program's current one.
  request.dxfMode = true;
  request.format = OutputFormat::kDxf;
  request.layer = p.layer;
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  return request;
}

Placement LetteringPlacement(const TextEntityValues& text) {
  const TextProperties& p = text.properties;
  return {{p.x, p.y, p.z}, 1.0, text.rotationDegrees};
}

}  // namespace hollowtype
