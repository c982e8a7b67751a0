// The HPGL writer, read back as a plotter reads it.
#include "machine/hpgl_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lettering/six_decimals.h"
#include "machine/hpgl_trace.h"
#include "machine/machine_checks.h"
#include "machine/machine_fixtures.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

using test::Lettering;

// The text is copied while the writer still exists, so everything it writes, the closing
// instructions included, must be out by the end of Replay.
std::string Write(const Lettering& lettering, const HpglSettings& settings, const MachineLayout& layout = {}) {
  test::StringSink out;
  HpglLetteringWriter writer(out, settings, layout);
  lettering.Replay(writer);
  return out.text;
}

// Every pen-down move becomes an open stroke of its own, which is enough for comparing distances
// but loses where paths begin and end.
Lettering Drawn(const test::HpglTrace& trace) {
  Lettering drawn;
  for (const test::HpglMove& move : trace.moves) {
    if (move.penDown) drawn.paths.push_back(test::Stroke(move.from, move.to));
  }
  return drawn;
}

// The pen draws the lettering, within the tolerance and the rounding to
// whole plotter units, and moves up everywhere else.
TEST(HpglWriter, DrawsTheLetteringInPlotterUnits) {
  const Lettering lettering = test::RealLettering("IPAexMincho", u"袋文字", 10, true, 1.0);
  const HpglSettings settings{.arcTolerance = 0.01};
  const std::string program = Write(lettering, settings);
  const test::HpglTrace trace = test::TraceHpgl(program);
  ASSERT_EQ(trace.error, "");
  ASSERT_GE(trace.instructions.size(), 4u);
  EXPECT_EQ(trace.instructions[0], "IN");
  EXPECT_EQ(trace.instructions[1], "SP1");
  EXPECT_EQ(trace.instructions[trace.instructions.size() - 2], "PU");
  EXPECT_EQ(trace.instructions.back(), "SP0");
  // Rounding shifts each axis by at most half a unit, 0.0125 mm, so a point by up to 0.0177 mm
  // diagonally; with the tolerance that allows about 0.0277 mm.
  const long double within = settings.arcTolerance + 0.5L / 40 * std::sqrt(2.0L);
  const Lettering drawn = Drawn(trace);
  // Both directions are needed: the first finds strokes drawn where there is no lettering, the
  // second finds lettering that was not drawn.
  EXPECT_EQ(test::PathsAway(drawn, lettering, within), 0u);
  EXPECT_EQ(test::PathsAway(lettering, drawn, within), 0u);
}

// The holes of the hand-made 回, ® and 8 come before their outlines here too.
TEST(HpglWriter, FollowsTheCuttingOrder) {
  const Lettering lettering = test::Joined({test::Eight(), test::Registered(), test::Kaiko()});
  const test::HpglTrace trace = test::TraceHpgl(Write(lettering, {}));
  ASSERT_EQ(trace.error, "");
  Lettering paths;
  for (const test::HpglMove& move : trace.moves) {
    // A pen-up move begins a new path and the pen-down moves after it extend that path, so the
    // trace has to open with a pen-up move.
    if (!move.penDown) {
      paths.paths.push_back({{}, true});
      paths.paths.back().vertices.push_back({move.to, 0});
    } else {
      paths.paths.back().vertices.push_back({move.to, 0});
    }
  }
  // Travel with nothing drawn after it leaves a single vertex, which would upset the count of
  // paths below.
  paths.paths.erase(
      std::remove_if(paths.paths.begin(), paths.paths.end(), [](const CutPath& p) { return p.vertices.size() < 3; }),
      paths.paths.end());
  for (CutPath& path : paths.paths) path.vertices.pop_back();  // back at its start
  ASSERT_EQ(paths.paths.size(), lettering.paths.size());
  std::size_t nested = 0;
  EXPECT_EQ(test::InnerAfterOuter(paths.paths, &nested), 0u);
  // Two pairs in the 8, six among the four nested contours of the ® and one in the 回; the count
  // shows that the check above had pairs to judge.
  EXPECT_EQ(nested, 9u);
}

// With the origin at the lettering's lower left corner no coordinate is
// negative and the lowest are 0.
TEST(HpglWriter, LowerLeftOriginMakesNoNegativeCoordinates) {
  // The lowest x, -40, comes from the square and the lowest y, -25, from the bottom of the
  // circle's arc, below both its vertices at y = -20. An origin taken from vertices alone would
  // leave negative coordinates.
  const Lettering lettering{{test::Circle(-30, -20, 5), test::Square(-40, -10, -35, 3)}};
  const test::HpglTrace trace =
      test::TraceHpgl(Write(lettering, {}, {WorkOrigin::kLowerLeft, MillingDirection::kConventional}));
  ASSERT_EQ(trace.error, "");
  long double lowX = INFINITY, lowY = INFINITY;
  for (const test::HpglMove& move : trace.moves) {
    lowX = std::min(lowX, move.to.x);
    lowY = std::min(lowY, move.to.y);
  }
  EXPECT_EQ(lowX, 0);
  EXPECT_EQ(lowY, 0);
}

// A side at 3e7 mm would be 1.2e9 plotter units. A zero tolerance is refused on construction,
// before any lettering arrives, and an infinite coordinate has its own error type.
TEST(HpglWriter, CoordinatesBeyondThePlotterAndNoToleranceAreRefused) {
  test::StringSink out;
  EXPECT_THROW(Write({{test::Square(0, 0, 3e7, 1)}}, {}), PlotterRangeError);
  EXPECT_THROW(HpglLetteringWriter(out, {.arcTolerance = 0}), MachineProfileError);
  EXPECT_THROW(Write({{test::Square(0, 0, INFINITY, 1)}}, {}), InvalidCoordinateError);
}

}  // namespace
}  // namespace hollowtype
