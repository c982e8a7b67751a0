#pragma once

#include "geometry/plane_point.h"

namespace hollowtype {

// Geometry of the plane in extended precision (x87 long double, 64-bit
// significand), as the hatch rule computes it.

// The point at angle `angle` (radians, counter-clockwise from +x) and distance
// `distance` from `p`; a negative distance goes the opposite way. The angles
// 0, pi/2, pi and 3pi/2 -- compared exactly, as the doubles nearest to them --
// move along an axis without evaluating a cosine or sine, so a shift along an
// axis leaves the other coordinate untouched. Other angles are not reduced.
ExtendedPoint PolarPoint(const ExtendedPoint& p, double angle, double distance);

// PolarPoint for several points and one angle: the angle is classified and its
// cosine and sine are taken once. PolarStep(a).From(p, d) == PolarPoint(p, a, d)
// to the last bit.
class PolarStep {
 public:
  explicit PolarStep(double angle);
  ExtendedPoint From(const ExtendedPoint& p, double distance) const;

 private:
  enum class Axis { kNone, kRight, kUp, kLeft, kDown };
  Axis axis_ = Axis::kNone;
  long double cos_ = 0;
  long double sin_ = 0;
};

// The distance of two points in the plane.
long double PointDistance(const ExtendedPoint& p1, const ExtendedPoint& p2);

// The direction of the line from p1 to p2 in [0, 2pi). A difference of less
// than 0.00001 in x makes the line vertical (pi/2 upwards, 3pi/2 otherwise, so
// two equal points give 3pi/2); failing that, less than 0.00001 in y makes it
// horizontal (0 to the right, pi otherwise).
long double LineAngle(const ExtendedPoint& p1, const ExtendedPoint& p2);

// The crossing of the line p1-p2 with the line p3-p4. Lines whose determinant
// is 1e-12 or less in magnitude count as parallel and give false. With
// `segmentsOnly` the crossing must lie within both segments, at a position in
// [1e-12, 1] along each: an end point counts, a start point does not. On
// success the crossing, computed along p1-p2, is written to
// `crossing`; otherwise `crossing` is left as it was.
bool CrossPoint(const ExtendedPoint& p1, const ExtendedPoint& p2, const ExtendedPoint& p3, const ExtendedPoint& p4,
                bool segmentsOnly, ExtendedPoint& crossing);

}  // namespace hollowtype
