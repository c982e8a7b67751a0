#pragma once

#include <cstdint>
#include <optional>

#include "convert/text_entity_values.h"
#include "create/create_request.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// What the user chooses for every TEXT of a conversion.
struct LetteringChoices {
  std::int32_t divisions = 5;        // straight segments per curve piece
  std::optional<double> hatchPitch;  // set: hatch the letters at this pitch
  double hatchAngleDegrees = 0;      // of the hatch lines, to the TEXT's baseline
  bool crossHatch = false;           // hatch lines at the angle + 90 degrees too
  bool noOutline = false;            // hatch lines only
  ShapeOptions shape;                // the outline for a cutter
};

// Generation flags of a TEXT.
inline constexpr int kTextBackward = 2;    // mirrored left to right
inline constexpr int kTextUpsideDown = 4;  // mirrored about the baseline

// The Create request that letters a TEXT as the CAD program shows it, with
// every value as the file holds it: the characters shown (control codes
// decoded), the height negated for upside-down text, the width factor negated
// for backward text (the run's sign rule turns a negative height into upside
// down letters that still read left to right), the oblique angle (negated for
// text flipped one way only, which leans the other way), the TEXT's layer.
// The whole text is drawn.
CreateRequest LetteringRequest(const TextEntityValues& text, const LetteringChoices& choices);

// Where the lettering goes: the origin of its baseline on the TEXT's
// insertion point, turned about it by the TEXT's rotation.
Placement LetteringPlacement(const TextEntityValues& text);

}  // namespace hollowtype
