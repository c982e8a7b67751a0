#include "shapes/polyline_spline.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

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

// A unit vector, or none (zero) where the points coincide.
using Direction = ExtendedPoint;

Direction Along(const DrawingPoint& from, const DrawingPoint& to) {
  const long double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  return length > 0 ? Direction{dx / length, dy / length} : Direction{};
}

Direction Reversed(const Direction& d) { return {-d.x, -d.y}; }

// The direction at a of the circle through a, b and c: the chord from a to b
// turned back by its share (by length) of the turn at b.
Direction StartDirection(const DrawingPoint& a, const DrawingPoint& b, const DrawingPoint& c) {
  const Direction u = Along(a, b), w = Along(b, c);
  const long double first = std::hypot(b.x - a.x, b.y - a.y), second = std::hypot(c.x - b.x, c.y - b.y);
  if (first + second == 0) return u;
  const long double turn = std::atan2(u.x * w.y - u.y * w.x, u.x * w.x + u.y * w.y) * first / (first + second);
  const long double cosine = std::cos(turn), sine = std::sin(turn);
  return {u.x * cosine + u.y * sine, u.y * cosine - u.x * sine};
}

// Where the line leaving `start` in direction `leaving` meets the line
// reaching `end` in direction `arriving`, ahead of the one and behind the
// other; none when there is no such point.
std::optional<DrawingPoint> TangentsMeet(const DrawingPoint& start, const Direction& leaving, const DrawingPoint& end,
                                         const Direction& arriving) {
  const long double dx = end.x - start.x, dy = end.y - start.y;
  const long double below = leaving.x * arriving.y - leaving.y * arriving.x;
  if (below == 0) return std::nullopt;
  const long double ahead = (dx * arriving.y - dy * arriving.x) / below;
  const long double behind = (leaving.x * dy - leaving.y * dx) / below;
  if (!(ahead > 0) || !(behind > 0)) return std::nullopt;
  return DrawingPoint{start.x + ahead * leaving.x, start.y + ahead * leaving.y};
}

long double DistanceToSegment(const DrawingPoint& p, const DrawingPoint& a, const DrawingPoint& b) {
  const long double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const long double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// How far the quadratic piece with control points start, c, end strays from
// the polygon start, d, end of the contour it stands for: measured at points
// along the piece, each the farthest point of its stretch of the piece to
// within a 256th of the piece's bend, and at d.
long double DistanceFromContour(const DrawingPoint& start, const DrawingPoint& c, const DrawingPoint& d,
                                const DrawingPoint& end) {
  constexpr int kPoints = 16;
  long double farthest = 0, nearestToD = std::hypot(d.x - start.x, d.y - start.y);
  for (int k = 1; k <= kPoints; ++k) {
    const long double t = static_cast<long double>(k) / kPoints, s = 1 - t;
    const DrawingPoint p{s * s * start.x + 2 * s * t * c.x + t * t * end.x,
                         s * s * start.y + 2 * s * t * c.y + t * t * end.y};
    farthest = std::max(farthest, std::min(DistanceToSegment(p, start, d), DistanceToSegment(p, d, end)));
    nearestToD = std::min(nearestToD, std::hypot(d.x - p.x, d.y - p.y));
  }
  const long double bend = std::hypot(start.x - 2 * c.x + end.x, start.y - 2 * c.y + end.y);
  return std::max(farthest, nearestToD) + bend / (4 * kPoints * kPoints);
}

// Builds the spline of a contour with the given corners, noting the points
// whose pieces stray too far to be smooth.
class SplineBuilder {
 public:
  SplineBuilder(const FlatContour& flat, long double budget)
      : flat_(flat), budget_(budget), inner_(flat.points.size()) {}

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
      for (std::size_t i = 0; i < n; ++i) Quadratic(i, p[i], Middle(p[i], p[(i + 1) % n]));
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
  // The points q[0] .. q[m] (indices) from one corner to the next. Where a
  // piece strays too far, its point becomes a corner and the stretch is
  // built again as the stretches between its corners: the pieces of the
  // other stretches do not change, so a long contour is not built again
  // whole for every corner found.
  void Stretch(const std::vector<std::size_t>& q) {
    const bool withinBefore = withinBudget_;
    std::vector<std::vector<std::size_t>> pending{q};  // the last is built next
    while (!pending.empty()) {
      const std::vector<std::size_t> stretch = std::move(pending.back());
      pending.pop_back();
      const std::size_t built = spline_.contour.pieces.size();
      const long double deviation = spline_.deviation;
      withinBudget_ = true;
      Pieces(stretch);
      if (withinBudget_) continue;
      spline_.contour.pieces.resize(built);
      spline_.deviation = deviation;
      std::vector<std::vector<std::size_t>> parts;
      std::vector<std::size_t> part{stretch.front()};
      for (std::size_t j = 1; j < stretch.size(); ++j) {
        part.push_back(stretch[j]);
        if (j + 1 < stretch.size() && (*corners_)[stretch[j]] == 0) continue;
        parts.push_back(std::move(part));
        part.assign(1, stretch[j]);
      }
      pending.insert(pending.end(), std::make_move_iterator(parts.rbegin()), std::make_move_iterator(parts.rend()));
    }
    withinBudget_ = withinBefore;
  }

  // The pieces of the stretch q. The first and last pieces leave and reach
  // the corners in the direction of the circle through the three points
  // there, rather than along the first and last segments.
  void Pieces(const std::vector<std::size_t>& q) {
    const std::vector<DrawingPoint>& p = flat_.points;
    const std::size_t m = q.size() - 1;
    if (m == 1) {
      spline_.contour.pieces.push_back({PieceKind::kLine, {}, {}, p[q[1]]});
      return;
    }
    for (std::size_t j = 1; j < m; ++j) {
      // A piece between the first and the last depends on its point and the
      // two beside it alone: made once, however often its stretch is split.
      const bool inner = j > 1 && j + 1 < m;
      if (inner && inner_[q[j]]) {
        Add(q[j], *inner_[q[j]]);
        continue;
      }
      const DrawingPoint& start = j == 1 ? p[q[0]] : Middle(p[q[j - 1]], p[q[j]]);
      const DrawingPoint& end = j + 1 == m ? p[q[m]] : Middle(p[q[j]], p[q[j + 1]]);
      const Direction leaving = j == 1 ? StartDirection(p[q[0]], p[q[1]], p[q[2]]) : Along(p[q[j - 1]], p[q[j]]);
      const Direction arriving =
          j + 1 == m ? Reversed(StartDirection(p[q[m]], p[q[m - 1]], p[q[m - 2]])) : Along(p[q[j]], p[q[j + 1]]);
      const Piece piece = Quadratic(q[j], TangentsMeet(start, leaving, end, arriving).value_or(p[q[j]]), end);
      if (inner) inner_[q[j]] = piece;
    }
  }

  // A quadratic piece from the end of the one before, and how far it strays
  // from the contour.
  struct Piece {
    DrawingPoint control, end;
    long double bend;
  };

  Piece Quadratic(std::size_t corner, const DrawingPoint& c, const DrawingPoint& end) {
    const DrawingPoint& start =
        spline_.contour.pieces.empty() ? spline_.contour.start : spline_.contour.pieces.back().end;
    const DrawingPoint& d = flat_.points[corner];
    const Piece piece{
        c, end, c.x == d.x && c.y == d.y ? DistanceFromPolygon(start, c, end) : DistanceFromContour(start, c, d, end)};
    Add(corner, piece);
    return piece;
  }

  void Add(std::size_t corner, const Piece& piece) {
    if (piece.bend > budget_) {
      (*corners_)[corner] = 1;
      withinBudget_ = false;
    }
    spline_.deviation = std::max(spline_.deviation, piece.bend);
    spline_.contour.pieces.push_back({PieceKind::kQuadratic, piece.control, {}, piece.end});
  }

  const FlatContour& flat_;
  long double budget_;
  PolylineSpline spline_;
  std::vector<std::uint8_t>* corners_ = nullptr;
  bool withinBudget_ = true;
  std::vector<std::optional<Piece>> inner_;  // by its point, the pieces between a stretch's first and last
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
