/*
 * Shifts all paths by the lowest x and y of their boxes, so a lettering whose lower left is (-3,
 * 2) moves by (3, -2).
 */
#include "machine/work_origin.h"

#include <algorithm>

#include "machine/cut_path_geometry.h"

namespace hollowtype {

void MoveToWorkOrigin(std::vector<CutPath>& paths, WorkOrigin origin) {
  if (origin == WorkOrigin::kDrawing) return;
  bool any = false;
  DrawingPoint low;
  for (const CutPath& path : paths) {
    if (path.vertices.empty()) continue;
    const PathBox box = BoxOf(path);
    // The first box is taken whole, so lettering far from zero is not measured against a made-up
    // point.
    low = any ? DrawingPoint{std::min(low.x, box.low.x), std::min(low.y, box.low.y)} : box.low;
    any = true;
  }
  for (CutPath& path : paths) {
    for (ArcVertex& vertex : path.vertices) vertex.at = {vertex.at.x - low.x, vertex.at.y - low.y};
  }
}

}  // namespace hollowtype
