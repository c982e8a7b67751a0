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

// The hatch of lettering `height` high as the choices ask for it; none
// without hatching.
std::optional<HatchInput> HatchOf(const LetteringChoices& choices, double height);

// Sets the lettering's part of `request` (curve divisions, hatch at the
// request's height, outline, typesetting) as the choices ask for it.
void SetLetteringChoices(const LetteringChoices& choices, CreateRequest& request);

// CAD programs make no TEXT slanted this much or more, either way.
inline constexpr double kMaxObliqueDegrees = 85;

// Why the values of a TEXT cannot be lettered, whatever its font.
enum class TextValueProblem {
  kNone,
  kUnusableSize,  // a height or width factor of 0, a value that is no finite number, or an
                  // "aligned" or "fit" TEXT whose two points are one
  kSteepOblique,  // an oblique angle of kMaxObliqueDegrees or more, either way
};

TextValueProblem ProblemOfValues(const TextValues& text);

// The Create request that letters a TEXT as the CAD program shows it, with
// every value at full precision: the characters shown (control codes
// decoded), the height negated for upside-down text, the width factor negated
// for backward text (the run's sign rule turns a negative height into upside
// down letters that still read left to right), the oblique angle negated for
// text flipped one way only, and the user's choices. The whole text is drawn.
// The lettering stands at its origin as CAD programs align the TEXT there:
// its left end, middle or right end by the lettering's own length, its
// baseline, descenders, half or whole height (the TEXT's height) on the
// origin, and an "aligned" or "fit" TEXT stretched between its two points.
// Where the lettering goes (the file, the layer, drawing mode, the origin) is
// the caller's to decide.
CreateRequest LetteringRequest(const TextValues& text, const LetteringChoices& choices);

// Where the origin of a TEXT's lettering goes and how it is turned there:
// the insertion point (10) of a TEXT left-aligned on the baseline, the middle
// between the two points of an "aligned" or "fit" TEXT (turned along them),
// the alignment point (11) of any other, in the TEXT's own plane.
struct TextOrigin {
  double x = 0, y = 0, z = 0;
  double rotationDegrees = 0;
};
TextOrigin LetteringOrigin(const TextValues& text);

}  // namespace hollowtype
