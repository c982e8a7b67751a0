#pragma once

#include "lettering/drawing_point.h"

namespace hollowtype {

// The circle of a piece from `from` to `to` with bulge b (ArcVertex): its
// centre, radius, the direction of `from` seen from the centre and the angle
// swept to `to` (counter-clockwise positive, 4 atan b).
struct BulgeArc {
  DrawingPoint center;
  long double radius = 0;
  long double startAngle = 0;
  long double sweep = 0;
};

// For a bulge other than 0 and two distinct points.
BulgeArc ArcOfBulge(const DrawingPoint& from, const DrawingPoint& to, long double bulge);

// The point of `arc` at the fraction `t` (0 to 1) of its sweep.
DrawingPoint PointOnArc(const BulgeArc& arc, long double t);

// True when the direction `angle` (radians, seen from the centre) lies
// within the arc's sweep.
bool ArcSpans(const BulgeArc& arc, long double angle);

}  // namespace hollowtype
