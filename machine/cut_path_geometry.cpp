#include "machine/cut_path_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"

namespace hollowtype {
namespace {

constexpr long double kSharpTurn = std::numbers::pi_v<long double> / 4;

const DrawingPoint& EndOfPiece(const std::vector<ArcVertex>& contour, std::size_t i) {
  return contour[(i + 1) % contour.size()].at;
}

bool IsPiece(const DrawingPoint& from, const DrawingPoint& to) { return from.x != to.x || from.y != to.y; }

void Widen(PathBox& box, const DrawingPoint& p) {
  box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
  box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
}

// The arc's points at the four directions of the axes that it passes.
void WidenByArc(PathBox& box, const BulgeArc& arc) {
  for (int quarter = 0; quarter < 4; ++quarter) {
    const long double angle = std::numbers::pi_v<long double> / 2 * quarter;
    if (ArcSpans(arc, angle)) {
      Widen(box, {arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle)});
    }
  }
}

// Whether a horizontal ray from `p` to the right crosses the chord from `a`
// to `b` (the usual half-open rule, so that a vertex on the ray counts once).
bool RayCrosses(const DrawingPoint& a, const DrawingPoint& b, const DrawingPoint& p) {
  if ((a.y > p.y) == (b.y > p.y)) return false;
  const long double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
  return p.x < x;
}

long double Cross(const DrawingPoint& from, const DrawingPoint& to, const DrawingPoint& p) {
  return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
}

// The circular segment between the arc and its chord: within the circle and
// on the arc's side of the chord. A point on the chord's line is taken as
// RayCrosses takes it, a hair above (and, on an upright chord, a hair to the
// right), so that the two agree where a contour's vertex lies on another's
// chord (a circle of two arcs through it).
bool SegmentHolds(const BulgeArc& arc, const DrawingPoint& from, const DrawingPoint& to, const DrawingPoint& p) {
  if (std::hypot(p.x - arc.center.x, p.y - arc.center.y) >= arc.radius) return false;
  long double side = Cross(from, to, p);
  if (side == 0) side = to.x - from.x;
  if (side == 0) side = from.y - to.y;
  return arc.sweep > 0 ? side < 0 : side > 0;
}

// The direction in which the piece from vertex `i` leaves it and the one in
// which it arrives at the next vertex.
long double LeavingAngle(const std::vector<ArcVertex>& contour, std::size_t i) {
  const DrawingPoint& from = contour[i].at;
  const DrawingPoint& to = EndOfPiece(contour, i);
  return std::atan2(to.y - from.y, to.x - from.x) - 2 * std::atan(static_cast<long double>(contour[i].bulge));
}

long double ArrivingAngle(const std::vector<ArcVertex>& contour, std::size_t i) {
  const DrawingPoint& from = contour[i].at;
  const DrawingPoint& to = EndOfPiece(contour, i);
  return std::atan2(to.y - from.y, to.x - from.x) + 2 * std::atan(static_cast<long double>(contour[i].bulge));
}

}  // namespace

PathBox BoxOf(const CutPath& path) {
  PathBox box{path.vertices.front().at, path.vertices.front().at};
  const std::size_t pieces = path.closed ? path.vertices.size() : path.vertices.size() - 1;
  for (std::size_t i = 0; i < pieces; ++i) {
    const DrawingPoint& from = path.vertices[i].at;
    const DrawingPoint& to = EndOfPiece(path.vertices, i);
    Widen(box, to);
    if (path.vertices[i].bulge != 0 && IsPiece(from, to)) WidenByArc(box, ArcOfBulge(from, to, path.vertices[i].bulge));
  }
  return box;
}

long double SignedArea(const std::vector<ArcVertex>& contour) {
  long double twice = 0;
  long double segments = 0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const DrawingPoint& a = contour[i].at;
    const DrawingPoint& b = EndOfPiece(contour, i);
    twice += a.x * b.y - b.x * a.y;
    if (contour[i].bulge == 0 || !IsPiece(a, b)) continue;
    const BulgeArc arc = ArcOfBulge(a, b, contour[i].bulge);
    const long double sweep = std::fabs(arc.sweep);
    const long double segment = arc.radius * arc.radius * (sweep - std::sin(sweep)) / 2;
    segments += arc.sweep > 0 ? segment : -segment;
  }
  return twice / 2 + segments;
}

bool Encloses(const std::vector<ArcVertex>& contour, const DrawingPoint& p) {
  bool inside = false;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const DrawingPoint& from = contour[i].at;
    const DrawingPoint& to = EndOfPiece(contour, i);
    if (RayCrosses(from, to, p)) inside = !inside;
    if (contour[i].bulge != 0 && IsPiece(from, to) &&
        SegmentHolds(ArcOfBulge(from, to, contour[i].bulge), from, to, p)) {
      inside = !inside;
    }
  }
  return inside;
}

std::vector<ArcVertex> Reversed(const std::vector<ArcVertex>& contour) {
  const std::size_t n = contour.size();
  std::vector<ArcVertex> reversed;
  reversed.reserve(n);
  if (n == 0) return reversed;
  reversed.push_back({contour[0].at, -contour[n - 1].bulge});
  for (std::size_t i = 1; i < n; ++i) reversed.push_back({contour[n - i].at, -contour[n - i - 1].bulge});
  return reversed;
}

std::vector<ArcVertex> ReversedStroke(const std::vector<ArcVertex>& stroke) {
  const std::size_t n = stroke.size();
  std::vector<ArcVertex> reversed;
  reversed.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    reversed.push_back({stroke[n - 1 - i].at, i + 1 < n ? -stroke[n - 2 - i].bulge : 0});
  return reversed;
}

std::vector<std::size_t> CornersOf(const std::vector<ArcVertex>& contour) {
  std::vector<std::size_t> corners;
  const std::size_t n = contour.size();
  for (std::size_t i = 0; i < n; ++i) {
    const long double arriving = ArrivingAngle(contour, (i + n - 1) % n);
    const long double turn = std::remainder(LeavingAngle(contour, i) - arriving, 2 * std::numbers::pi_v<long double>);
    if (std::fabs(turn) > kSharpTurn) corners.push_back(i);
  }
  return corners;
}

std::vector<ArcVertex> StartingAt(const std::vector<ArcVertex>& contour, std::size_t first) {
  std::vector<ArcVertex> rotated(contour.begin() + static_cast<std::ptrdiff_t>(first), contour.end());
  rotated.insert(rotated.end(), contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(first));
  return rotated;
}

}  // namespace hollowtype
