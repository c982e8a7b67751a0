#pragma once

#include <vector>

#include "lettering/drawing_point.h"
#include "machine/cut_path.h"

namespace hollowtype {

// Which way the tool goes round the material. With a spindle turning
// clockwise, outer contours counter-clockwise and holes clockwise is
// conventional milling (and the way a laser or knife is usually run); climb
// milling is the reverse.
enum class MillingDirection { kConventional, kClimb };

struct CuttingOrderOptions {
  MillingDirection direction = MillingDirection::kConventional;
  // Where the tool stands before the first path.
  DrawingPoint home;
};

// The paths in the order a machine should cut them, each turned and begun
// where the order wants it:
// - whatever a contour holds (its holes, the contours inside those, the
//   hatch strokes on it; see ContourNesting) is cut before it, so that no
//   piece comes loose before everything on it is cut;
// - of the paths free to be cut, the next is the one that begins nearest the
//   tool's position, where the previous path ended; then the tour is
//   shortened where it can be (ImproveTour);
// - a contour begins at its corner nearest the tool (at its vertex nearest
//   the tool when it has no corner), where the mark of piercing and closing
//   the cut hides; a stroke at its nearer end;
// - outer contours (held by an even number of contours) run
//   counter-clockwise and holes clockwise, or the reverse for climb milling.
// Paths without a vertex are left out.
std::vector<CutPath> OrderForCutting(std::vector<CutPath> paths, const CuttingOrderOptions& options);

}  // namespace hollowtype
