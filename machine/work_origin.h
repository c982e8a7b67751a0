#pragma once

#include <vector>

#include "machine/cut_path.h"

namespace hollowtype {

// Where the machine's zero lies against the lettering.
enum class WorkOrigin {
  kDrawing,    // the drawing's origin: coordinates as the lettering has them
  kLowerLeft,  // the lower left corner of the lettering's box (plotters and
               // cutters take no negative coordinates)
};

// Moves the paths so that `origin` comes to (0, 0).
void MoveToWorkOrigin(std::vector<CutPath>& paths, WorkOrigin origin);

}  // namespace hollowtype
