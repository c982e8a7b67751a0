#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "machine/machine_fixtures.h"

namespace hollowtype::test {

// Even-odd, on the polygon through `polygon`.
inline bool InsidePolygon(const std::vector<DrawingPoint>& polygon, const DrawingPoint& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const DrawingPoint& a = polygon[i];
    const DrawingPoint& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// True when every point along `inner` lies inside the closed contour `outer`.
inline bool LiesInside(const CutPath& inner, const CutPath& outer) {
  if (!outer.closed) return false;
  const std::vector<DrawingPoint> polygon = PathTrace(outer, 32);
  for (const DrawingPoint& p : PathTrace(inner, 4)) {
    if (!InsidePolygon(polygon, p)) return false;
  }
  return true;
}

// inside[i][j]: path i lies inside contour j (every point along it).
inline std::vector<std::vector<bool>> InsideMatrix(const std::vector<CutPath>& paths) {
  struct Traced {
    std::vector<DrawingPoint> points;
    DrawingPoint low, high;
  };
  const auto traced = [](const CutPath& path, int perPiece) {
    Traced t{PathTrace(path, perPiece), {INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const DrawingPoint& p : t.points) {
      t.low = {std::min(t.low.x, p.x), std::min(t.low.y, p.y)};
      t.high = {std::max(t.high.x, p.x), std::max(t.high.y, p.y)};
    }
    return t;
  };
  std::vector<Traced> outlines, probes;
  for (const CutPath& path : paths) {
    outlines.push_back(traced(path, 32));
    probes.push_back(traced(path, 4));
  }
  std::vector<std::vector<bool>> inside(paths.size(), std::vector<bool>(paths.size(), false));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (std::size_t j = 0; j < paths.size(); ++j) {
      if (i == j || !paths[j].closed) continue;
      const Traced& in = probes[i];
      const Traced& out = outlines[j];
      if (in.low.x < out.low.x || in.low.y < out.low.y || in.high.x > out.high.x || in.high.y > out.high.y) continue;
      inside[i][j] = std::all_of(in.points.begin(), in.points.end(),
                                 [&](const DrawingPoint& p) { return InsidePolygon(out.points, p); });
    }
  }
  return inside;
}

// The pairs (outer, inner) of paths where the inner one lies inside the outer
// one but comes after it.
inline std::size_t InnerAfterOuter(const std::vector<CutPath>& ordered, std::size_t* nestedPairs = nullptr) {
  const std::vector<std::vector<bool>> inside = InsideMatrix(ordered);
  std::size_t wrong = 0, nested = 0;
  for (std::size_t inner = 0; inner < ordered.size(); ++inner) {
    for (std::size_t outer = 0; outer < ordered.size(); ++outer) {
      if (!inside[inner][outer]) continue;
      ++nested;
      if (inner > outer) ++wrong;
    }
  }
  if (nestedPairs) *nestedPairs = nested;
  return wrong;
}

inline long double Distance(const DrawingPoint& a, const DrawingPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline const DrawingPoint& EndOf(const CutPath& path) {
  return path.closed ? path.vertices.front().at : path.vertices.back().at;
}

// The length of the travel from `home` through the paths in their order.
inline long double TravelOf(const std::vector<CutPath>& ordered, DrawingPoint home = {}) {
  long double travel = 0;
  for (const CutPath& path : ordered) {
    travel += Distance(home, path.vertices.front().at);
    home = EndOf(path);
  }
  return travel;
}

// The greedy nearest-neighbour tour of the paths as the lettering hands them
// (each begun where it begins there) that cuts what lies inside a contour
// before it: of the paths with nothing left inside them, the nearest next.
inline std::vector<CutPath> GreedyTour(const std::vector<CutPath>& paths, DrawingPoint home = {}) {
  const std::vector<std::vector<bool>> inside = InsideMatrix(paths);
  std::vector<bool> done(paths.size(), false);
  const auto free = [&](std::size_t j) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (!done[i] && inside[i][j]) return false;
    }
    return true;
  };
  std::vector<CutPath> tour;
  while (tour.size() < paths.size()) {
    std::size_t nearest = paths.size();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (done[i] || !free(i)) continue;
      if (nearest == paths.size() ||
          Distance(home, paths[i].vertices.front().at) < Distance(home, paths[nearest].vertices.front().at)) {
        nearest = i;
      }
    }
    done[nearest] = true;
    tour.push_back(paths[nearest]);
    home = EndOf(tour.back());
  }
  return tour;
}

// How many paths each point of `a`'s paths is further than `within` from
// `b`'s lines: 0 when `a` lies along `b`.
inline std::size_t PathsAway(const Lettering& a, const Lettering& b, long double within) {
  const NearSegments near = NearLettering(b, 4 * within);
  std::size_t away = 0;
  for (const CutPath& path : a.paths) {
    for (const DrawingPoint& p : PathTrace(path, 16)) {
      if (near.DistanceTo(p) > within) {
        ++away;
        break;
      }
    }
  }
  return away;
}

}  // namespace hollowtype::test
