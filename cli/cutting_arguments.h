#pragma once

#include <optional>
#include <string>

namespace hollowtype {

// The options of the outline for a cutter and of the hatch's angle that every
// lettering command takes, their values still as the bytes given.
struct CuttingArguments {
  std::optional<std::string> tolerance;   // --tolerance T
  bool arcs = false;                      // --arcs
  bool merge = false;                     // --merge
  std::optional<std::string> offset;      // --offset D
  std::optional<std::string> hatchAngle;  // --hatch-angle DEG
  bool crossHatch = false;                // --cross-hatch
};

}  // namespace hollowtype
