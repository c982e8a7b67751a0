#include "lettering/contour_cleaning.h"

#include <cmath>

#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

bool WrittenAlike(const DrawingPoint& a, const DrawingPoint& b) {
  return SameInSixDecimals(a.x, b.x) && SameInSixDecimals(a.y, b.y);
}

struct MarkedPoint {
  DrawingPoint at;
  std::uint8_t mark;
};

const DrawingPoint& PointOf(const DrawingPoint& p) { return p; }
const DrawingPoint& PointOf(const ArcVertex& v) { return v.at; }
const DrawingPoint& PointOf(const MarkedPoint& v) { return v.at; }

// Removes every point written as the point kept before it, and then the last
// points written as the first. `merge(kept, dropped)` lets the kept point take
// over what the dropped one carries.
template <class Vertex, class Merge>
void DropRepeatedPoints(std::vector<Vertex>& vertices, Merge merge) {
  std::size_t kept = 0;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    if (WrittenAlike(PointOf(vertices[kept]), PointOf(vertices[i]))) {
      merge(vertices[kept], vertices[i]);
    } else {
      vertices[++kept] = vertices[i];
    }
  }
  if (!vertices.empty()) vertices.resize(kept + 1);
  while (vertices.size() > 1 && WrittenAlike(PointOf(vertices.back()), PointOf(vertices.front()))) {
    vertices.pop_back();
  }
}

// The squares of two distances differ by far more than their rounding when
// one exceeds the other by this share: only closer ones need the distances
// themselves to tell which is larger.
constexpr long double kClearlyFarther = 1e-12L;

// True when every point lies within the file's resolution of the straight
// line through the first point and the point farthest from it (the first of
// several as far). The distances (hypot) are taken only of points whose
// squared distance does not settle the comparison, as the distances would.
template <class Vertex>
bool OnOneLine(const std::vector<Vertex>& vertices) {
  const DrawingPoint& origin = PointOf(vertices.front());
  DrawingPoint far = origin;
  long double farthest = 0;
  long double farthestSquared = 0;
  for (const Vertex& v : vertices) {
    const long double dx = PointOf(v).x - origin.x, dy = PointOf(v).y - origin.y;
    const long double squared = dx * dx + dy * dy;
    if (squared < farthestSquared * (1 - kClearlyFarther)) continue;
    const long double d = std::hypot(dx, dy);
    if (d > farthest) farthest = d, farthestSquared = squared, far = PointOf(v);
  }
  if (farthest <= kWrittenResolution) return true;
  const long double ux = (far.x - origin.x) / farthest;
  const long double uy = (far.y - origin.y) / farthest;
  for (const Vertex& v : vertices) {
    const long double across = (PointOf(v).x - origin.x) * uy - (PointOf(v).y - origin.y) * ux;
    if (std::fabs(across) > kWrittenResolution) return false;
  }
  return true;
}

// The height of the arc from `from` to `to` above its chord.
long double ArcHeight(const ArcVertex& from, const ArcVertex& to) {
  const long double chord = std::hypot(to.at.x - from.at.x, to.at.y - from.at.y);
  return chord * std::fabs(static_cast<long double>(from.bulge)) / 2;
}

}  // namespace

bool CleanContour(std::vector<DrawingPoint>& points) {
  DropRepeatedPoints(points, [](DrawingPoint&, const DrawingPoint&) {});
  return points.size() >= 3 && !OnOneLine(points);
}

bool CleanContour(std::vector<DrawingPoint>& points, std::vector<std::uint8_t>& marks) {
  std::vector<MarkedPoint> marked;
  marked.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) marked.push_back({points[i], marks[i]});
  DropRepeatedPoints(marked, [](MarkedPoint& kept, const MarkedPoint& dropped) { kept.mark |= dropped.mark; });
  points.clear();
  marks.clear();
  for (const MarkedPoint& m : marked) points.push_back(m.at), marks.push_back(m.mark);
  return points.size() >= 3 && !OnOneLine(points);
}

bool CleanContour(std::vector<ArcVertex>& vertices) {
  DropRepeatedPoints(vertices, [](ArcVertex& kept, const ArcVertex& dropped) { kept.bulge = dropped.bulge; });
  if (vertices.size() < 2) return false;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (ArcHeight(vertices[i], vertices[(i + 1) % vertices.size()]) > kWrittenResolution) return true;
  }
  return vertices.size() >= 3 && !OnOneLine(vertices);
}

}  // namespace hollowtype
