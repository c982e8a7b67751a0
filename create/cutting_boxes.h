#pragma once

#include <string>


namespace hollowtype {

// The outline for a cutter as the settings dialog holds it (and the command
// line fills it): texts exactly as typed, the switches.
struct CuttingBoxes {
  std::u16string toleranceText;  // 許容誤差 (empty: the curve divisions)
  bool arcs = false;             // curves as arcs
  bool merge = false;            // overlaps merged
  std::u16string offsetText;     // オフセット (empty: none)
  bool crossHatch = false;       // the hatch at the angle + 90 degrees too

  bool operator==(const CuttingBoxes&) const = default;
};

}  // namespace hollowtype
