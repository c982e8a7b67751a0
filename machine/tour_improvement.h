#pragma once

#include <cstddef>
#include <vector>

#include "lettering/drawing_point.h"
#include "machine/cut_path.h"

namespace hollowtype {

// A cutting order in the making: the paths in their order with the number
// each had when the lettering handed it over, the contours that hold each
// (by those numbers; all after it in the order), and where each number
// stands in the order.
struct CuttingTour {
  std::vector<CutPath> paths;
  std::vector<std::size_t> numbers;
  std::vector<std::vector<std::size_t>> holders;
  std::vector<std::size_t> positions;
};

// Shortens the travel of a tour that a greedy choice made, never lengthening
// it and keeping every holder after what it holds:
// - a contour begins at the corner (or, without corners, the vertex) that
//   makes the way from the path before it and to the path after it shortest;
// - a stretch of the tour is run backwards (strokes turned, contours kept:
//   they end where they begin) where that shortens the way into and out of
//   it and the stretch holds no contour together with what it holds. Only
//   stretches of a few dozen paths are tried, so that a long hatched text
//   takes a moment.
void ImproveTour(CuttingTour& tour, const DrawingPoint& home);

}  // namespace hollowtype
