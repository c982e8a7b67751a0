#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"
#include "outline/outline_glyph.h"
#include "shapes/shape_options.h"
#include "text/program_error.h"

namespace hollowtype {

// An offset leaves nothing of the lettering.
class EmptyOffsetError : public ProgramError {
 public:
  explicit EmptyOffsetError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// True when the lettering must be shaped as a whole rather than written
// glyph by glyph as the glyph engine makes it: a tolerance, arcs, merging, an
// offset, or hatch lines at an angle or crossed.
bool NeedsShaping(const ShapeOptions& options, const std::optional<HatchInput>& hatch);

// The shaping of the lettering for a cutter. It takes the glyphs' contours
// from the glyph engine, as the font draws them when FlatteningTolerance() is
// set (flattened within it, or fitted with arcs within the tolerance of
// arcs), flattened by the fixed divisions otherwise, and writes to `sink`:
// - glyph by glyph, each glyph's contours (straight, or fitted with arcs) and
//   its hatch, when the contours are not merged or offset;
// - otherwise, at Finish(), the merged (and offset) contours of the whole
//   lettering and then their hatch.
// The hatch is the even-odd fill of the contours written, at the hatch angle
// and, for a cross hatch, at the angle + 90 degrees too. Contours that enclose
// nothing are never written (lettering/contour_cleaning.h).
class LetteringShaper final : public GlyphShapes {
 public:
  LetteringShaper(const ShapeOptions& options, const std::optional<HatchInput>& hatch, bool noOutline,
                  LetteringSink& sink, std::string_view layer);

  // How finely the glyph engine flattens the curves; none: the fixed divisions.
  std::optional<long double> FlatteningTolerance() const { return flattening_; }

  void Glyph(std::span<const FlatContour> contours) override;
  void GlyphCurves(std::span<const CurveContour<DrawingPoint>> contours) override;
  // Glyph and GlyphCurves throw ShapingLimitError when a glyph would take
  // more points than kMostShapedPointsPerGlyph (shapes/shaping_limits.h).
  // Writes the merged or offset lettering. Throws EmptyOffsetError when the
  // offset leaves nothing, ShapeRangeError when the lettering is too large
  // to merge.
  void Finish();

 private:
  void Write(std::vector<FlatContour> contours);
  // Writes the contours and their hatch.
  void WriteArcs(std::vector<std::vector<ArcVertex>> contours);
  // The hatch of the contours written, when one is asked for.
  void Hatch(const std::vector<std::vector<ArcVertex>>& written);
  bool MergedOrOffset() const { return options_.merge || options_.offset; }

  ShapeOptions options_;
  std::optional<HatchInput> hatch_;
  bool noOutline_;
  LetteringSink& sink_;
  std::string layer_;
  std::optional<long double> flattening_;  // curves flattened within this
  long double offsetTolerance_ = 0;        // round corners of an offset within this
  long double arcTolerance_ = 0;           // arcs fitted to the curves within this
  long double fitting_ = 0;                // arcs fitted to flattened contours within this
  std::vector<FlatContour> kept_;          // the whole lettering, when merged or offset
};

}  // namespace hollowtype
