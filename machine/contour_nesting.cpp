#include "machine/contour_nesting.h"

#include <cmath>

#include "machine/cut_path_geometry.h"

namespace hollowtype {
namespace {

struct ContourFacts {
  std::size_t index;
  PathBox box;
  long double area;
};

// The point of a path that decides whether a contour holds it: a contour's
// first vertex; a stroke's middle, since its ends lie on the contours that
// bound the hatch.
DrawingPoint ProbeOf(const CutPath& path) {
  if (path.closed || path.vertices.size() < 2) return path.vertices.front().at;
  const DrawingPoint& from = path.vertices.front().at;
  const DrawingPoint& to = path.vertices[1].at;
  return {(from.x + to.x) / 2, (from.y + to.y) / 2};
}

}  // namespace

ContourNesting NestingOf(const std::vector<CutPath>& paths) {
  std::vector<ContourFacts> contours;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].closed && !paths[i].vertices.empty()) {
      contours.push_back({i, BoxOf(paths[i]), std::fabs(SignedArea(paths[i].vertices))});
    }
  }
  ContourNesting nesting;
  nesting.holders.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].vertices.empty()) continue;
    const PathBox box = BoxOf(paths[i]);
    const long double area = paths[i].closed ? std::fabs(SignedArea(paths[i].vertices)) : 0;
    const DrawingPoint probe = ProbeOf(paths[i]);
    for (const ContourFacts& contour : contours) {
      if (contour.index == i || !contour.box.Holds(box)) continue;
      if (paths[i].closed && !(area < contour.area)) continue;
      if (Encloses(paths[contour.index].vertices, probe)) nesting.holders[i].push_back(contour.index);
    }
  }
  return nesting;
}

}  // namespace hollowtype
