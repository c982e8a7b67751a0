#include "hatch/extended_segment.h"

namespace hollowtype {
namespace {

constexpr double kExtension = 0.00001;

}  // namespace

ExtendedSegment ExtendSegment(const DrawingPoint& from, const DrawingPoint& to) {
  const PolarStep along(static_cast<double>(LineAngle(from, to)));
  return {along.From(from, -kExtension), along.From(to, kExtension)};
}

ContourSegments::ContourSegments(std::span<const DrawingPoint> contour)
    : contour_(contour), extended_(contour.size()) {}

const ExtendedSegment& ContourSegments::Extended(std::size_t h) {
  if (!extended_[h]) extended_[h] = ExtendSegment(From(h), To(h));
  return *extended_[h];
}

}  // namespace hollowtype
