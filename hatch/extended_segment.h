#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "geometry/plane_geometry.h"
#include "lettering/drawing_point.h"

namespace hollowtype {

// A contour segment lengthened by 0.00001 at both ends along its direction, so
// that a hatch line through a vertex crosses both segments meeting there.
struct ExtendedSegment {
  ExtendedPoint start;
  ExtendedPoint end;
};

// The extended segment from `from` to `to`. A segment of no length has the
// direction 3pi/2: its extension is a vertical piece through the point.
ExtendedSegment ExtendSegment(const DrawingPoint& from, const DrawingPoint& to);

// The segments of a closed contour: segment h runs from point h to point
// h + 1, the last one back to point 0. Each is extended when first asked for
// and kept, since the extension costs an arctangent, a cosine and a sine.
class ContourSegments {
 public:
  explicit ContourSegments(std::span<const DrawingPoint> contour);

  std::size_t Count() const { return contour_.size(); }
  const DrawingPoint& From(std::size_t h) const { return contour_[h]; }
  const DrawingPoint& To(std::size_t h) const { return contour_[h + 1 < contour_.size() ? h + 1 : 0]; }
  const ExtendedSegment& Extended(std::size_t h);

 private:
  std::span<const DrawingPoint> contour_;
  std::vector<std::optional<ExtendedSegment>> extended_;
};

}  // namespace hollowtype
