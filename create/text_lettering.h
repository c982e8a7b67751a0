#pragma once

#include <cstdint>
#include <optional>

#include "create/create_request.h"
#include "shapes/shape_options.h"
#include "textentity/text_values.h"
#include "typesetting/typesetting_options.h"

namespace hollowtype {

// What the user chooses for the lettering of every TEXT, whichever way it is
// converted: in the window, with --cad-convert or with `convert`.
struct LetteringChoices {
  std::int32_t divisions = 5;        // straight segments per curve piece
  std::optional<double> hatchPitch;  // set: hatch the letters at this pitch
  bool noOutline = false;            // hatch lines only
  TypesettingOptions typesetting;    // kerning, spacing, alignment, vertical setting, the height's reference
  double hatchAngleDegrees = 0;      // of the hatch lines, to the TEXT's baseline
  bool crossHatch = false;           // hatch lines at the angle + 90 degrees too
  ShapeOptions shape;                // the outline for a cutter
};

// CAD programs make no TEXT slanted this much or more, either way.
inline constexpr double kMaxObliqueDegrees = 85;

// Why the values of a TEXT cannot be lettered, whatever its font.
enum class TextValueProblem {
  kNone,
  kUnusableSize,  // a height or width factor of 0, or a value that is no finite number
  kSteepOblique,  // an oblique angle of kMaxObliqueDegrees or more, either way
};

TextValueProblem ProblemOfValues(const TextValues& text);

// The Create request that letters a TEXT as the CAD program shows it, with
// every value at full precision: the characters shown (control codes
// decoded), the height negated for upside-down text, the width factor negated
// for backward text (the run's sign rule turns a negative height into upside
// down letters that still read left to right), the oblique angle negated for
// text flipped one way only, and the user's choices. The whole text is drawn.
// Where the lettering goes (the file, the layer, drawing mode) is the
// caller's to decide.
CreateRequest LetteringRequest(const TextValues& text, const LetteringChoices& choices);

}  // namespace hollowtype
