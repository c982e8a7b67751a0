#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "outline/adaptive_flattening.h"
#include "outline/curve_contour.h"
#include "text/program_error.h"

namespace hollowtype {

// The shaping of a glyph would make more points than a run can work through
// in seconds and in the memory of an ordinary machine. The message, in
// Japanese, names the value to change.
class ShapingLimitError : public ProgramError {
 public:
  explicit ShapingLimitError(const std::string& message) : ProgramError(ErrorKind::kBadValue, message) {}
};

// The most points the shaping makes of one glyph: its curves cut within the
// tolerance, and the round corners an offset adds. A kanji of a sign 10 m
// high at the tolerance 0.01 takes about 6,000 (20,000 with arcs merged or
// offset, which flatten within a tenth of the tolerance); past this limit
// merging and offsetting take minutes, and the points gigabytes.
inline constexpr std::int64_t kMostShapedPointsPerGlyph = 60000;

// The points that cutting the contours' curves within `tolerance` makes
// (FlattenWithin; the arcs' fitting samples the curves by the same steps).
std::int64_t CurvePoints(std::span<const CurveContour<DrawingPoint>> contours, long double tolerance);

// About the points an offset by `distance` adds to the contours with round
// corners within `tolerance`: an arc of the offset's radius for every full
// turn the outline takes.
std::int64_t OffsetCornerPoints(std::span<const FlatContour> contours, long double distance, long double tolerance);

// The most work the joining of common edges may take in the union of a
// group of contours: the pairs of their edges that lie on one line and
// overlap, times the contours. Contours at a tiny em, or stacked on one
// another, make many such pairs; the polygon operations join them one pair
// at a time, each join looking through all the outlines made so far: 1,000
// squares stacked on one another took 14 s and 2.4 GB, 2,000 small squares
// of a 16-unit em in rows (3,200 pairs) more than a minute. The outlines of
// lettering overlap along a line in a few places of a glyph.
inline constexpr std::int64_t kMostCommonEdgeWork = 2000000;

// Throws ShapingLimitError when `pairs` times `contours` passes
// kMostCommonEdgeWork.
void CheckCommonEdges(std::int64_t pairs, std::size_t contours);

// Throw ShapingLimitError past kMostShapedPointsPerGlyph.
void CheckCurvePoints(std::int64_t points);
void CheckOffsetPoints(std::int64_t points);

}  // namespace hollowtype
