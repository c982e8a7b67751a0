#include "shapes/polyline_spline.h"

#include <algorithm>
#include <cmath>

namespace hollowtype {
namespace {

DrawingPoint Middle(const DrawingPoint& a, const DrawingPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// How far the quadratic piece with control points p0, p1, p2 strays from
// their polygon: with u = p0 - p1 and w = p2 - p1 the piece is
// p1 + (1 - t)^2 u + t^2 w, which at the t where both terms are as long
// passes within |u/|u| + w/|w|| |u| |w| / (sqrt|u| + sqrt|w|)^2 of p1; no
// point of the polygon lies farther from the convex piece than p1, between
// its tangents at the ends, and no point of the piece farther from the polygon.
long double DistanceFromPolygon(const DrawingPoint& p0, const DrawingPoint& p1, const DrawingPoint& p2) {
  const long double ux = p0.x - p1.x, uy = p0.y - p1.y, wx = p2.x - p1.x, wy = p2.y - p1.y;
  const long double u = std::hypot(ux, uy), w = std::hypot(wx, wy);
  if (u == 0 || w == 0) return 0;
  const long double roots = std::sqrt(u) + std::sqrt(w);
  return std::hypot(ux / u + wx / w, uy / u + wy / w) * u * w / (roots * roots);
}

// Builds the spline of a contour with the given corners, noting the points
// whose pieces stray too far to be smooth.
class SplineBuilder {
 public:
  SplineBuilder(const FlatContour& flat, long double budget) : flat_(flat), budget_(budget) {}

  // True when every piece stayed within the budget; otherwise the points
  // that must be corners are marked in `corners`.
  bool Build(std::vector<std::uint8_t>& corners) {
    const std::vector<DrawingPoint>& p = flat_.points;
    const std::size_t n = p.size();
    spline_ = {};
    corners_ = &corners;
    withinBudget_ = true;
    const auto first = std::find_if(corners.begin(), corners.end(), [](std::uint8_t c) { return c != 0; });
    if (first == corners.end()) {
      spline_.contour.start = Middle(p[n - 1], p[0]);
      for (std::size_t i = 0; i < n; ++i) Quadratic(i, Middle(p[i], p[(i + 1) % n]));
      return withinBudget_;
    }
    const std::size_t start = static_cast<std::size_t>(first - corners.begin());
    spline_.contour.start = p[start];
    std::vector<std::size_t> stretch{start};
    for (std::size_t k = 1; k <= n; ++k) {
      const std::size_t i = (start + k) % n;
      stretch.push_back(i);
      if (corners[i] == 0) continue;
      Stretch(stretch);
      stretch.assign(1, i);
    }
    return withinBudget_;
  }

  PolylineSpline Take() { return std::move(spline_); }

 private:
  // The points q[0] .. q[m] (indices) from one corner to the next.
  void Stretch(const std::vector<std::size_t>& q) {
    const std::vector<DrawingPoint>& p = flat_.points;
    const std::size_t m = q.size() - 1;
    if (m == 1) {
      spline_.contour.pieces.push_back({PieceKind::kLine, {}, {}, p[q[1]]});
      return;
    }
    for (std::size_t j = 1; j < m; ++j) Quadratic(q[j], j + 1 == m ? p[q[m]] : Middle(p[q[j]], p[q[j + 1]]));
  }

  void Quadratic(std::size_t control, const DrawingPoint& end) {
    const DrawingPoint& start =
        spline_.contour.pieces.empty() ? spline_.contour.start : spline_.contour.pieces.back().end;
    const DrawingPoint& c = flat_.points[control];
    const long double bend = DistanceFromPolygon(start, c, end);
    if (bend > budget_) {
      (*corners_)[control] = 1;
      withinBudget_ = false;
    }
    spline_.deviation = std::max(spline_.deviation, bend);
    spline_.contour.pieces.push_back({PieceKind::kQuadratic, c, {}, end});
  }

  const FlatContour& flat_;
  long double budget_;
  PolylineSpline spline_;
  std::vector<std::uint8_t>* corners_ = nullptr;
  bool withinBudget_ = true;
};

}  // namespace

PolylineSpline SplineThrough(const FlatContour& flat, long double budget) {
  std::vector<std::uint8_t> corners = flat.corners;
  if (flat.points.size() < 3) corners.assign(flat.points.size(), 1);
  SplineBuilder builder(flat, budget);
  if (flat.points.empty()) return builder.Take();
  // Each round turns at least one more point into a corner, and a contour of
  // corners alone is within any budget.
  while (!builder.Build(corners)) {
  }
  return builder.Take();
}

}  // namespace hollowtype
