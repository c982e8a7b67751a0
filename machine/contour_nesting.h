#pragma once

#include <cstddef>
#include <vector>

#include "machine/cut_path.h"

namespace hollowtype {

// Which closed contours hold each path, by the even-odd rule: a contour holds
// a stroke when it encloses the stroke's middle, and another contour when it
// encloses that contour's first vertex, its box holds the other's box and it
// encloses more area. The last two make the relation an order even where
// contours cross (overlapping strokes of a font that are not merged): of two
// contours at most one holds the other, so a cutting order always exists.
struct ContourNesting {
  // For each path, the indices of the contours that hold it (at any depth).
  std::vector<std::vector<std::size_t>> holders;

  // How many contours hold path `i`: even for an outer contour, odd for a hole.
  std::size_t Depth(std::size_t i) const { return holders[i].size(); }
};

ContourNesting NestingOf(const std::vector<CutPath>& paths);

}  // namespace hollowtype
