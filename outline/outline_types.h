#pragma once

#include <cstdint>

#include "geometry/plane_point.h"

namespace hollowtype {

// A point of a glyph outline in glyph units (pixels of the glyph canvas font,
// cell height 200), origin on the baseline, y up.
using GlyphPoint = PlanePoint;

// The glyph origin of the current character, in drawing units.
using PenPosition = PlanePoint;

// The values handed to the glyph engine with every character.
struct OutlineSettings {
  std::int32_t Divisions = 5;  // samples per curve piece
  double Scale = 1;            // drawing units per glyph unit; negative turns the lettering upside down
  double WidthFactor = 1;      // factor on glyph x only; negative mirrors
  double Oblique = 0;          // shear: drawing x added per drawing unit of height
};

}  // namespace hollowtype
