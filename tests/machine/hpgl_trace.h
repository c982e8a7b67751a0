#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lettering/drawing_point.h"

namespace hollowtype::test {

// A straight move of the pen, in millimetres (40 plotter units each).
struct HpglMove {
  DrawingPoint from, to;
  bool penDown = false;
};

// What a plotter makes of an HPGL program of IN, SP, PU and PD with integer
// coordinate pairs: every move in order. Anything else, a coordinate that is
// not an integer, an odd count of coordinates, or a move before IN and SP1 is
// an error.
struct HpglTrace {
  std::vector<HpglMove> moves;
  std::vector<std::string> instructions;
  std::string error;
};

HpglTrace TraceHpgl(std::string_view program);

}  // namespace hollowtype::test
