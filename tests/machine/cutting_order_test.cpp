// The cutting order on hand-made contours nested as "回", "®" and "8" are,
// and on the same glyphs from real fonts.
#include "machine/cutting_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <ostream>
#include <string>

#include "machine/machine_checks.h"
#include "machine/machine_fixtures.h"

namespace hollowtype {
namespace {

using test::Lettering;

struct LetteringCase {
  std::string name;
  std::function<Lettering()> make;
  std::size_t nestedPairs;  // at least: the fixture must nest
};

void PrintTo(const LetteringCase& c, std::ostream* os) { *os << c.name; }

const std::vector<LetteringCase>& Cases() {
  static const std::vector<LetteringCase> cases = {
      {"kaiko", test::Kaiko, 1},
      {"registered", test::Registered, 6},
      {"eight", test::Eight, 2},
      {"all three",
       [] {
         return test::Joined({test::Eight(), test::Registered(), test::Kaiko()});
       },
       9},
      {"gothic arcs", [] { return test::RealLettering("IPAexGothic", u"回®8", 10, true); }, 9},
      {"mincho divisions", [] { return test::RealLettering("IPAexMincho", u"回®8", 10, false); }, 9},
      {"hatched", [] { return test::RealLettering("IPAexGothic", u"回®8", 10, true, 0.7); }, 100},
  };
  return cases;
}

class CuttingOrder : public ::testing::TestWithParam<LetteringCase> {};

TEST_P(CuttingOrder, WhatAContourHoldsIsCutBeforeIt) {
  const Lettering lettering = GetParam().make();
  const std::vector<CutPath> ordered = OrderForCutting(lettering.paths, {});
  ASSERT_EQ(ordered.size(), lettering.paths.size());
  std::size_t nested = 0;
  EXPECT_EQ(test::InnerAfterOuter(ordered, &nested), 0u);
  EXPECT_GE(nested, GetParam().nestedPairs);
}

// The greedy tour that also cuts holes first, but begins each path where the
// lettering begins it: beginning at the nearest corner does no worse.
TEST_P(CuttingOrder, TravelIsNoLongerThanAGreedyNearestNeighbourTour) {
  const Lettering lettering = GetParam().make();
  const long double travel = test::TravelOf(OrderForCutting(lettering.paths, {}));
  const long double greedy = test::TravelOf(test::GreedyTour(lettering.paths));
  EXPECT_LE(travel, greedy);
  RecordProperty("travel_against_greedy", std::to_string(static_cast<double>(travel / greedy)));
}

// Turned, begun elsewhere: the same lines, arcs included.
TEST_P(CuttingOrder, EveryPathKeepsItsShape) {
  const Lettering lettering = GetParam().make();
  for (const MillingDirection direction : {MillingDirection::kConventional, MillingDirection::kClimb}) {
    const Lettering ordered{OrderForCutting(lettering.paths, {.direction = direction, .home = {}})};
    EXPECT_EQ(test::PathsAway(ordered, lettering, 1e-3L), 0u);
    EXPECT_EQ(test::PathsAway(lettering, ordered, 1e-3L), 0u);
  }
}

// Outer contours (inside an even number of others) counter-clockwise and
// holes clockwise, or the reverse for climb milling.
TEST_P(CuttingOrder, ContoursTurnAsTheMillingDirectionAsks) {
  const Lettering lettering = GetParam().make();
  for (const MillingDirection direction : {MillingDirection::kConventional, MillingDirection::kClimb}) {
    const std::vector<CutPath> ordered = OrderForCutting(lettering.paths, {.direction = direction, .home = {}});
    std::size_t holes = 0;
    for (const CutPath& path : ordered) {
      if (!path.closed) continue;
      std::size_t depth = 0;
      for (const CutPath& other : ordered) depth += &other != &path && test::LiesInside(path, other) ? 1 : 0;
      const bool hole = depth % 2 == 1;
      holes += hole ? 1 : 0;
      const bool counterClockwise = test::SignedArea(path.vertices) > 0;
      EXPECT_EQ(counterClockwise, hole == (direction == MillingDirection::kClimb))
          << "depth " << depth << " at " << static_cast<double>(path.vertices.front().at.x) << ","
          << static_cast<double>(path.vertices.front().at.y);
    }
    EXPECT_GT(holes, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Lettering, CuttingOrder, ::testing::ValuesIn(Cases()), [](const auto& tested) {
  std::string name = tested.param.name;
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
});

// A square given from the middle of its bottom side begins at its corner
// nearest the tool; a circle of four arcs, which has no corner, at its vertex
// nearest the tool.
TEST(CuttingOrderStart, ContoursBeginAtTheirCornerNearestTheTool) {
  const CutPath square{{{{5, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}, {{0, 0}, 0}}, true};
  const double quarter = std::tan(std::numbers::pi / 8);
  const CutPath circle{{{{25, 0}, quarter}, {{30, 5}, quarter}, {{25, 10}, quarter}, {{20, 5}, quarter}}, true};
  struct Case {
    DrawingPoint home;
    DrawingPoint squareStart;
    DrawingPoint circleStart;
  };
  for (const Case& c :
       {Case{{-1, -1}, {0, 0}, {20, 5}}, Case{{24, 14}, {10, 10}, {25, 10}}, Case{{40, -3}, {10, 0}, {30, 5}}}) {
    for (const bool isSquare : {true, false}) {
      const std::vector<CutPath> ordered =
          OrderForCutting({isSquare ? square : circle}, {.direction = {}, .home = c.home});
      ASSERT_EQ(ordered.size(), 1u);
      const DrawingPoint expected = isSquare ? c.squareStart : c.circleStart;
      EXPECT_NEAR(static_cast<double>(ordered[0].vertices.front().at.x), static_cast<double>(expected.x), 1e-12);
      EXPECT_NEAR(static_cast<double>(ordered[0].vertices.front().at.y), static_cast<double>(expected.y), 1e-12);
    }
  }
}

// The largest turn at a contour's first vertex, in degrees.
double TurnAtStart(const CutPath& path) {
  const std::vector<DrawingPoint> trace = test::PathTrace(path, 64);
  const DrawingPoint& before = trace.back();
  const DrawingPoint& at = trace.front();
  const DrawingPoint& after = trace[1];
  const double in = std::atan2(static_cast<double>(at.y - before.y), static_cast<double>(at.x - before.x));
  const double out = std::atan2(static_cast<double>(after.y - at.y), static_cast<double>(after.x - at.x));
  return std::fabs(std::remainder(out - in, 2 * std::numbers::pi)) * 180 / std::numbers::pi;
}

// The contours of a kanji of straight strokes all have corners: each begins
// at one.
TEST(CuttingOrderStart, GlyphContoursBeginAtASharpTurn) {
  const Lettering lettering = test::RealLettering("IPAexGothic", u"回品", 10, true);
  for (const CutPath& path : OrderForCutting(lettering.paths, {})) EXPECT_GT(TurnAtStart(path), 45);
}

// Hatch strokes on a contour are cut before it, each from its end nearer the
// tool; a stroke outside holds nothing back.
TEST(CuttingOrderStrokes, StrokesOnAContourAreCutBeforeItFromTheirNearerEnd) {
  const std::vector<CutPath> paths = {test::Square(0, 0, 10, 10),   test::Square(3, 3, 7, 7),
                                      test::Stroke({1, 2}, {9, 2}), test::Stroke({9, 8}, {1, 8}),
                                      test::Stroke({4, 5}, {6, 5}), test::Stroke({20, 0}, {20, 10})};
  const std::vector<CutPath> ordered = OrderForCutting(paths, {});
  ASSERT_EQ(ordered.size(), paths.size());
  EXPECT_EQ(test::InnerAfterOuter(ordered), 0u);
  DrawingPoint tool{};
  for (const CutPath& path : ordered) {
    if (!path.closed) {
      EXPECT_LE(test::Distance(tool, path.vertices.front().at), test::Distance(tool, path.vertices.back().at));
    }
    tool = test::EndOf(path);
  }
}

// Strokes scattered over a wide field, in clusters and alone: the order is
// no longer than the greedy tour.
TEST(CuttingOrderStrokes, ScatteredStrokesTravelNoFurtherThanTheGreedyTour) {
  const std::vector<CutPath> strokes = test::ScatteredStrokes(400);
  const std::vector<CutPath> ordered = OrderForCutting(strokes, {});
  ASSERT_EQ(ordered.size(), strokes.size());
  EXPECT_LE(test::TravelOf(ordered), test::TravelOf(test::GreedyTour(strokes)));
}

// Contours that cross (strokes of a font that overlap, not merged) and a
// contour given twice hold each other back neither way: all are cut.
TEST(CuttingOrderStrokes, CrossingAndRepeatedContoursAreAllCut) {
  const std::vector<CutPath> paths = {test::Square(0, 4, 10, 6), test::Square(4, 0, 6, 10), test::Square(20, 0, 30, 10),
                                      test::Square(20, 0, 30, 10), test::Stroke({21, 5}, {29, 5})};
  const std::vector<CutPath> ordered = OrderForCutting(paths, {});
  EXPECT_EQ(ordered.size(), paths.size());
}

TEST(CuttingOrderStrokes, NoPathsMakeNoOrder) { EXPECT_TRUE(OrderForCutting({}, {}).empty()); }

}  // namespace
}  // namespace hollowtype
