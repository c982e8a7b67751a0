#pragma once

#include <span>
#include <stdexcept>
#include <vector>

#include "outline/adaptive_flattening.h"
#include "text/program_error.h"

namespace hollowtype {

// The lettering cannot be merged or offset: its coordinates lie beyond what
// the integer grid of the polygon operations holds.
class ShapeRangeError : public ProgramError {
 public:
  explicit ShapeRangeError(const std::string& message) : ProgramError(ErrorKind::kUnsupported, message) {}
};

// The filled shape of closed contours, by the non-zero rule (every point
// that the contours wind around, whatever their direction: overlapping
// contours of one glyph, of neighbouring glyphs, a contour crossing itself),
// rebuilt as its outer boundaries and holes, none crossing or touching
// another. The coordinates are rounded to 2^-30 drawing units (about a
// thousandth of the written resolution). Each outer boundary comes after its
// holes (a cutter frees a part last); outer boundaries, and the holes of
// each, by their leftmost point, of those equally far left the one that
// reaches higher first. Points that were points of the input keep their
// corner marks; new points, where contours crossed, are corners.
std::vector<FlatContour> MergeFill(std::span<const FlatContour> contours);

// The same shape grown by `distance` (shrunk for a negative one) with round
// corners that stay within `tolerance` of true circles; parts and holes that
// close up are gone. Points where the outline turns sharply are corners.
std::vector<FlatContour> OffsetFill(std::span<const FlatContour> contours, long double distance, long double tolerance);

}  // namespace hollowtype
