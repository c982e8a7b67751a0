#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/plane_geometry.h"
#include "hatch/hatch_family.h"
#include "lettering/drawing_point.h"

namespace hollowtype {

// Where hatch line `line` crosses a contour.
struct HatchCrossing {
  std::int32_t line = 0;
  ExtendedPoint point;
};

// The crossings recorded for one glyph, over all its contours, in the order of
// recording: contour by contour, within a contour line by line (line 0 first),
// within a line segment by segment.
class HatchCrossings {
 public:
  void Clear() { recorded_.clear(); }
  bool Empty() const { return recorded_.empty(); }
  std::span<const HatchCrossing> Recorded() const { return recorded_; }
  void Record(std::int32_t line, const ExtendedPoint& point) { recorded_.push_back({line, point}); }

 private:
  std::vector<HatchCrossing> recorded_;
};

// Records where the hatch lines of `family` cross the closed contour (D >= 1
// points in drawing units, closing from point D - 1 back to point 0). Every
// segment is lengthened by 0.00001 at both ends; a crossing that coincides
// (within 0.00001 in x and y) with the crossing recorded just before it, or
// -- on the last segment -- with the contour's first crossing on the same line,
// sits at a vertex: it is recorded again only when the probe line 0.0001 to
// the left of the hatch line crosses both segments meeting there or neither
// (the outline touches the line), not when it crosses one of them (the outline
// passes through).
void CollectHatchCrossings(std::span<const DrawingPoint> contour, const HatchFamily& family, HatchCrossings& crossings);

}  // namespace hollowtype
