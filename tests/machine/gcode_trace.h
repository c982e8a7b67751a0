#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lettering/drawing_point.h"

namespace hollowtype::test {

// One move of a G-code program as a machine runs it.
struct GcodeMove {
  int motion = 0;  // 0 rapid, 1 line, 2 clockwise arc, 3 counter-clockwise arc
  DrawingPoint from, to;
  long double zFrom = 0, zTo = 0;
  DrawingPoint center;  // arcs: I/J added to the start
  bool toolOn = false;  // M3 or M4 in force
  long double power = 0;
  std::optional<long double> feed;
  int line = 0;
};

// What a small interpreter of our own makes of a G-code program: the modal
// state (motion, units, distance mode, feed, spindle or beam), every move in
// order, the comments. It knows the words the writers may use and refuses
// anything else, a comment that does not end on its line, an arc whose end
// is not on its circle, and a move before G21 and G90.
struct GcodeTrace {
  std::vector<GcodeMove> moves;
  std::vector<std::string> comments;
  std::vector<std::string> programLines;  // the lines with words, comments taken out
  bool ended = false;                     // M2 came, last
  std::string error;                      // empty when the program reads
};

GcodeTrace TraceGcode(std::string_view program);

// Points along a move in the plane, `perPiece` + 1 of them from its start to its end.
std::vector<DrawingPoint> PointsAlong(const GcodeMove& move, int perPiece);

}  // namespace hollowtype::test
