#pragma once

#include <cstdint>
#include <stdexcept>

#include "geometry/plane_geometry.h"
#include "text/program_error.h"

namespace hollowtype {

// The hatch parameters cannot be used (pitch 0, a value that is not finite, or
// far too many hatch lines). The message, in Japanese, tells the user what to
// change.
class HatchParameterError : public ProgramError {
 public:
  explicit HatchParameterError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// The typed text height H and the hatch pitch P, as the Create run parsed
// them, and the direction of the hatch lines.
struct HatchInput {
  double height = 200.0;
  double pitch = 2.0;
  double angleDegrees = 0;  // counter-clockwise from the x axis
  bool cross = false;       // a second family at angleDegrees + 90
};

// The most hatch lines a glyph may have, |N|. See hatch_family.cpp for why.
inline constexpr std::int32_t kMaxHatchCount = 20000;

// N = H / P * 1.75, truncated toward zero. Throws HatchParameterError for a
// pitch of 0, a height or pitch that is not finite, and |N| beyond
// kMaxHatchCount (which also keeps N inside 32 bits).
std::int32_t HatchCount(const HatchInput& input);

// The horizontal hatch lines of one glyph, numbered 0 to |N|. Line u runs at
// height y_u = (P * A_u + penY) - P * N / 5, with A_u = u + 1 for N > 0 and
// -(u + 1) otherwise, from L_u = (penX - Scale * WidthFactor * 200, y_u) to
// R_u = (penX + Scale * WidthFactor * 200 * 2, y_u): 200 glyph units before
// the pen to 400 after it. Heights are monotonic in u.
struct HatchFamily {
  std::int32_t count = 0;  // N
  long double pitch = 0;   // P
  long double penY = 0;
  long double baseOffset = 0;  // P * N / 5
  long double startX = 0;      // L_u.x, the same for every line
  long double endX = 0;        // R_u.x
  double probeAngle = 0;       // direction from a hatch line to its probe line
  bool ascending = true;       // heights grow with the line number

  std::int32_t LineCount() const { return (count < 0 ? -count : count) + 1; }
};

HatchFamily MakeHatchFamily(const HatchInput& input, double penX, double penY, double scale, double widthFactor);

long double HatchLineHeight(const HatchFamily& family, std::int32_t line);
ExtendedPoint HatchLineStart(const HatchFamily& family, std::int32_t line);
ExtendedPoint HatchLineEnd(const HatchFamily& family, std::int32_t line);

// The probe line of a hatch line: the line moved 0.0001 to its left (above it
// when it runs left to right, below it when it runs right to left).
struct ProbeLine {
  ExtendedPoint start;
  ExtendedPoint end;
};
ProbeLine HatchProbeLine(const HatchFamily& family, std::int32_t line);

// The hatch lines [first, last) whose height lies within [low, high].
struct HatchLineRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
HatchLineRange HatchLinesWithin(const HatchFamily& family, long double low, long double high);

}  // namespace hollowtype
