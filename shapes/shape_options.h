#pragma once

#include <optional>

namespace hollowtype {

// How the lettering's outline is made for a cutter.
struct ShapeOptions {
  // Curves within this many drawing units of their true course, with as few
  // points as that takes; none: the fixed curve divisions.
  std::optional<double> tolerance;
  // Curves as circular arcs (within the tolerance, kDefaultArcTolerance when
  // none is given).
  bool arcs = false;
  // Overlapping contours merged into outer boundaries and holes.
  bool merge = false;
  // The filled lettering grown by this (shrunk when negative), overlaps merged.
  std::optional<double> offset;

  bool operator==(const ShapeOptions&) const = default;
};

// The tolerance of arcs when none is given, in drawing units.
inline constexpr double kDefaultArcTolerance = 0.01;

}  // namespace hollowtype
