#pragma once

#include <cmath>
#include <vector>

#include "lettering/bulge_arc.h"
#include "lettering/lettering_sink.h"
#include "outline/adaptive_flattening.h"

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

}  // namespace hollowtype::test
