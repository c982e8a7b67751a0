#include "lettering/bulge_arc.h"

#include <cmath>
#include <numbers>

namespace hollowtype {
namespace {

constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;

}  // namespace

// The centre lies on the chord's perpendicular bisector, to the left of the
// chord for a counter-clockwise arc of less than a half turn, at
// L (1 - b^2) / (4 b) from the chord's middle.
BulgeArc ArcOfBulge(const DrawingPoint& from, const DrawingPoint& to, long double bulge) {
  const long double dx = to.x - from.x;
  const long double dy = to.y - from.y;
  const long double chord = std::hypot(dx, dy);
  const long double offset = (1 - bulge * bulge) / (4 * bulge);
  BulgeArc arc;
  arc.center = {(from.x + to.x) / 2 - dy * offset, (from.y + to.y) / 2 + dx * offset};
  arc.radius = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  arc.startAngle = std::atan2(from.y - arc.center.y, from.x - arc.center.x);
  arc.sweep = 4 * std::atan(bulge);
  return arc;
}

DrawingPoint PointOnArc(const BulgeArc& arc, long double t) {
  const long double angle = arc.startAngle + arc.sweep * t;
  return {arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle)};
}

bool ArcSpans(const BulgeArc& arc, long double angle) {
  long double from = arc.sweep >= 0 ? angle - arc.startAngle : arc.startAngle - angle;
  from = std::fmod(from, kTwoPi);
  if (from < 0) from += kTwoPi;
  return from <= std::fabs(arc.sweep);
}

}  // namespace hollowtype
