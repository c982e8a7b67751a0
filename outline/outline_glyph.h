#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"
#include "outline/adaptive_flattening.h"
#include "outline/glyph_source.h"
#include "outline/outline_types.h"

namespace hollowtype {

// Takes each glyph's contours when the lettering is shaped as a whole before
// it is written (merged, offset, fitted with arcs, hatched at an angle): the
// glyph engine then writes and hatches nothing itself.
class GlyphShapes {
 public:
  virtual ~GlyphShapes() = default;
  // The contours flattened by the fixed curve divisions.
  virtual void Glyph(std::span<const FlatContour> contours) = 0;
  // The contours as the font draws them, in drawing units.
  virtual void GlyphCurves(std::span<const CurveContour<DrawingPoint>> contours) = 0;
};

// What the glyph engine reads besides the character and its placement: where
// the lettering goes and whether it is outlined and hatched.
struct GlyphOutput {
  GlyphSource& glyphs;
  LetteringSink& sink;
  std::string_view layerName;
  bool noOutline = false;           // hatch lines only
  std::optional<HatchInput> hatch;  // set: hatch the glyph
  // Set when the lettering is shaped; contours and hatch are then its work.
  GlyphShapes* shapes = nullptr;
  // For shaped lettering: set when the curves are to be flattened within
  // this many drawing units (or fitted with arcs) rather than by the fixed
  // divisions; the shaping then takes them as the font draws them.
  std::optional<long double> tolerance;
};

// Turns the glyph of `code` into one closed contour per outline contour at
// `pen`, followed by the glyph's hatch pieces. Throws InvalidCoordinateError
// when a point cannot be written.
void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings);

// The same for a glyph already loaded (the Create run loads each glyph once,
// for its advance and its outline).
void OutlineGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings);

}  // namespace hollowtype
