#include "machine/arc_chords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"

namespace hollowtype {
namespace {

// The widest angle a chord of the circle may span: its middle rises
// r (1 - cos(angle / 2)) above it. No chord spans more than a half turn.
long double WidestChordAngle(long double radius, long double tolerance) {
  if (tolerance >= radius) return std::numbers::pi_v<long double>;
  return std::min(2 * std::acos(1 - tolerance / radius), std::numbers::pi_v<long double>);
}

}  // namespace

std::vector<DrawingPoint> ChordsOfArc(const DrawingPoint& from, const DrawingPoint& to, long double bulge,
                                      long double tolerance) {
  if (bulge == 0 || (from.x == to.x && from.y == to.y)) return {to};
  const BulgeArc arc = ArcOfBulge(from, to, bulge);
  const long double chords = std::max(1.0L, std::ceil(std::fabs(arc.sweep) / WidestChordAngle(arc.radius, tolerance)));
  const auto count = static_cast<std::size_t>(chords);
  std::vector<DrawingPoint> points;
  points.reserve(count);
  for (std::size_t k = 1; k < count; ++k) points.push_back(PointOnArc(arc, static_cast<long double>(k) / chords));
  points.push_back(to);
  return points;
}

}  // namespace hollowtype
