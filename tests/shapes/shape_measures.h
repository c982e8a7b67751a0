#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "lettering/bulge_arc.h"
#include "lettering/lettering_sink.h"
#include "outline/adaptive_flattening.h"
#include "outline/bezier_piece.h"
#include "outline/curve_contour.h"

namespace hollowtype::test {

// The signed area of a polygon (counter-clockwise positive).
inline long double SignedArea(const std::vector<DrawingPoint>& points) {
  long double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DrawingPoint& a = points[i];
    const DrawingPoint& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// The signed area enclosed by a contour of straight and circular pieces:
// the polygon of its vertices plus each arc's segment.
inline long double SignedArea(const std::vector<ArcVertex>& vertices) {
  std::vector<DrawingPoint> points;
  long double segments = 0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    points.push_back(vertices[i].at);
    if (vertices[i].bulge == 0) continue;
    const BulgeArc arc = ArcOfBulge(vertices[i].at, vertices[(i + 1) % vertices.size()].at, vertices[i].bulge);
    const long double sweep = std::fabs(arc.sweep);
    const long double segment = arc.radius * arc.radius * (sweep - std::sin(sweep)) / 2;
    segments += arc.sweep > 0 ? segment : -segment;
  }
  return SignedArea(points) + segments;
}

inline FlatContour Flat(std::vector<DrawingPoint> points, bool corners = true) {
  FlatContour contour;
  contour.corners.assign(points.size(), corners ? 1 : 0);
  contour.points = std::move(points);
  return contour;
}

inline FlatContour Rectangle(long double x0, long double y0, long double x1, long double y1) {
  return Flat({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A circle as `count` points, counter-clockwise unless `clockwise`.
inline FlatContour Circle(long double cx, long double cy, long double r, int count, bool clockwise = false) {
  std::vector<DrawingPoint> points;
  for (int i = 0; i < count; ++i) {
    const long double a = (clockwise ? -2 : 2) * 3.14159265358979323846L * i / count;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Flat(points, false);
}

// True when two segments of the contours cross (share a point other than a
// common end of neighbouring segments).
inline bool AnySegmentsCross(const std::vector<FlatContour>& contours) {
  struct Segment {
    DrawingPoint a, b;
  };
  std::vector<Segment> segments;
  for (const FlatContour& c : contours) {
    for (std::size_t i = 0; i < c.points.size(); ++i)
      segments.push_back({c.points[i], c.points[(i + 1) % c.points.size()]});
  }
  const auto side = [](const DrawingPoint& p, const DrawingPoint& q, const DrawingPoint& r) {
    const long double d = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
  };
  const auto same = [](const DrawingPoint& p, const DrawingPoint& q) { return p.x == q.x && p.y == q.y; };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      const Segment& s = segments[i];
      const Segment& t = segments[j];
      if (same(s.a, t.a) || same(s.a, t.b) || same(s.b, t.a) || same(s.b, t.b)) continue;
      if (side(s.a, s.b, t.a) * side(s.a, s.b, t.b) < 0 && side(t.a, t.b, s.a) * side(t.a, t.b, s.b) < 0) return true;
    }
  }
  return false;
}

// Points along the fitted contour, `perPiece` on every piece.
inline std::vector<DrawingPoint> Trace(const std::vector<ArcVertex>& fitted, int perPiece) {
  std::vector<DrawingPoint> trace;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const DrawingPoint& from = fitted[i].at;
    const DrawingPoint& to = fitted[(i + 1) % fitted.size()].at;
    for (int k = 0; k < perPiece; ++k) {
      const long double t = static_cast<long double>(k) / perPiece;
      trace.push_back(fitted[i].bulge == 0 ? DrawingPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}
                                           : PointOnArc(ArcOfBulge(from, to, fitted[i].bulge), t));
    }
  }
  return trace;
}

// The distance from `p` to the closed polyline through `set`.
inline long double DistanceToPolyline(const DrawingPoint& p, const std::vector<DrawingPoint>& set) {
  long double best = INFINITY;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const DrawingPoint& a = set[i];
    const DrawingPoint& b = set[(i + 1) % set.size()];
    const long double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const long double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L) : 0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return best;
}

// Points along the contour as the font draws it, `perPiece` on every piece.
inline std::vector<DrawingPoint> TraceCurves(const CurveContour<DrawingPoint>& contour, int perPiece) {
  std::vector<DrawingPoint> trace;
  DrawingPoint at = contour.start;
  for (const CurvePiece<DrawingPoint>& piece : contour.pieces) {
    for (int k = 0; k < perPiece; ++k) trace.push_back(PointOnPiece(at, piece, static_cast<long double>(k) / perPiece));
    at = piece.end;
  }
  const CurvePiece<DrawingPoint> closing{PieceKind::kLine, {}, {}, contour.start};
  for (int k = 0; k < perPiece; ++k) trace.push_back(PointOnPiece(at, closing, static_cast<long double>(k) / perPiece));
  return trace;
}

// The largest turn (radians) where an arc meets the next arc. (A straight
// piece may meet an arc at a slight angle, as it may meet the curve.)
inline long double LargestTurnBetweenArcs(const std::vector<ArcVertex>& fitted) {
  long double largest = 0;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const ArcVertex& before = fitted[(i + fitted.size() - 1) % fitted.size()];
    const ArcVertex& after = fitted[i];
    if (before.bulge == 0 || after.bulge == 0) continue;
    const DrawingPoint& next = fitted[(i + 1) % fitted.size()].at;
    const long double in = std::atan2(after.at.y - before.at.y, after.at.x - before.at.x) + 2 * std::atan(before.bulge);
    const long double out = std::atan2(next.y - after.at.y, next.x - after.at.x) - 2 * std::atan(after.bulge);
    largest = std::max(largest, std::fabs(std::remainder(out - in, 2 * std::numbers::pi_v<long double>)));
  }
  return largest;
}

// The distance from `p` to the fitted contour, its arcs taken exactly.
inline long double DistanceToFitted(const DrawingPoint& p, const std::vector<ArcVertex>& fitted) {
  long double best = INFINITY;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const DrawingPoint& from = fitted[i].at;
    const DrawingPoint& to = fitted[(i + 1) % fitted.size()].at;
    if (fitted[i].bulge == 0) {
      best = std::min(best, DistanceToPolyline(p, {from, to}));
      continue;
    }
    const BulgeArc arc = ArcOfBulge(from, to, fitted[i].bulge);
    const long double radial = std::hypot(p.x - arc.center.x, p.y - arc.center.y);
    if (ArcSpans(arc, std::atan2(p.y - arc.center.y, p.x - arc.center.x))) {
      best = std::min(best, std::fabs(radial - arc.radius));
    } else {
      best = std::min({best, std::hypot(p.x - from.x, p.y - from.y), std::hypot(p.x - to.x, p.y - to.y)});
    }
  }
  return best;
}

// Segments sorted into square cells, for the distance of points near them:
// a point within one cell of a segment finds it among the cells around its own.
class NearSegments {
 public:
  explicit NearSegments(long double cell) : cell_(cell) {}

  void AddClosed(const std::vector<DrawingPoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) Add(points[i], points[(i + 1) % points.size()]);
  }

  // The distance from p to the nearest segment, or the cell's size when
  // none is nearer.
  long double DistanceTo(const DrawingPoint& p) const {
    long double best = cell_;
    const Key at = KeyOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = cells_.find({at.first + dx, at.second + dy});
        if (found == cells_.end()) continue;
        for (const std::size_t i : found->second) best = std::min(best, SegmentDistance(p, segments_[i]));
      }
    }
    return best;
  }

 private:
  using Key = std::pair<std::int64_t, std::int64_t>;
  struct Segment {
    DrawingPoint a, b;
  };
  Key KeyOf(const DrawingPoint& p) const {
    return {static_cast<std::int64_t>(std::floor(p.x / cell_)), static_cast<std::int64_t>(std::floor(p.y / cell_))};
  }
  // A segment goes into every cell its box touches.
  void Add(const DrawingPoint& a, const DrawingPoint& b) {
    const Key low = KeyOf({std::min(a.x, b.x), std::min(a.y, b.y)});
    const Key high = KeyOf({std::max(a.x, b.x), std::max(a.y, b.y)});
    for (std::int64_t x = low.first; x <= high.first; ++x) {
      for (std::int64_t y = low.second; y <= high.second; ++y) cells_[{x, y}].push_back(segments_.size());
    }
    segments_.push_back({a, b});
  }
  static long double SegmentDistance(const DrawingPoint& p, const Segment& s) {
    const long double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, length2 = dx * dx + dy * dy;
    const long double t = length2 > 0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0L, 1.0L) : 0;
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
  }
  long double cell_;
  std::vector<Segment> segments_;
  std::map<Key, std::vector<std::size_t>> cells_;
};

}  // namespace hollowtype::test
