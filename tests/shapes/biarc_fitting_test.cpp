#include "shapes/biarc_fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"
#include "lettering/contour_cleaning.h"
#include "outline/bezier_piece.h"
#include "shapes/shape_measures.h"

namespace hollowtype {
namespace {

using test::Circle;
using test::DistanceToFitted;
using test::DistanceToPolyline;
using test::Flat;
using test::LargestTurnBetweenArcs;
using test::SignedArea;
using test::Trace;
using test::TraceCurves;

constexpr long double kPi = std::numbers::pi_v<long double>;

CurvePiece<DrawingPoint> Quadratic(DrawingPoint control, DrawingPoint end) {
  return {PieceKind::kQuadratic, control, {}, end};
}

CurvePiece<DrawingPoint> Cubic(DrawingPoint control1, DrawingPoint control2, DrawingPoint end) {
  return {PieceKind::kCubic, control1, control2, end};
}

// A circle of radius r as a font draws it: eight quadratic pieces.
CurveContour<DrawingPoint> QuadraticCircle(long double r) {
  CurveContour<DrawingPoint> circle{{r, 0}, {}};
  const long double reach = r / std::cos(kPi / 8);
  for (int k = 0; k < 8; ++k) {
    const long double middle = kPi / 8 * (2 * k + 1), end = kPi / 4 * (k + 1);
    circle.pieces.push_back(
        Quadratic({reach * std::cos(middle), reach * std::sin(middle)}, {r * std::cos(end), r * std::sin(end)}));
  }
  return circle;
}

// The arcs fitted to a font's curves stay within the tolerance of the true
// curves both ways, and meet one another without a kink wherever the curve
// has none: each part leaves in the direction the part before arrives in.
TEST(FitArcs, FontCurvesStayWithinTheToleranceAndTheArcsMeetSmoothly) {
  // An S of two cubics joined smoothly, ending in tangent straight pieces.
  const CurveContour<DrawingPoint> ess{{0, 0},
                                       {Cubic({30, 0}, {30, 20}, {60, 20}),
                                        Cubic({90, 20}, {90, 40}, {120, 40}),
                                        {PieceKind::kLine, {}, {}, {140, 40}},
                                        {PieceKind::kLine, {}, {}, {140, 50}},
                                        {PieceKind::kLine, {}, {}, {-20, 50}},
                                        {PieceKind::kLine, {}, {}, {-20, 0}}}};
  // A wave of quadratics of changing length and curvature, turning either
  // way, smooth at every join: where an arc ends off the curve's direction,
  // the next must leave in the arc's.
  CurveContour<DrawingPoint> wave{{0, 0}, {}};
  DrawingPoint at{0, 0}, direction{1, 0};
  for (int k = 0; k < 10; ++k) {
    const long double length = 4 + 2 * k, turn = 0.3L + (k % 2 == 0 ? 0.08L : -0.08L) * k;
    const DrawingPoint control{at.x + direction.x * length / 2, at.y + direction.y * length / 2};
    const DrawingPoint turned{direction.x * std::cos(turn) - direction.y * std::sin(turn),
                              direction.x * std::sin(turn) + direction.y * std::cos(turn)};
    const DrawingPoint end{control.x + turned.x * length / 2, control.y + turned.y * length / 2};
    wave.pieces.push_back(Quadratic(control, end));
    at = end, direction = turned;
  }
  struct Case {
    const char* name;
    CurveContour<DrawingPoint> contour;
    long double tolerance;
  };
  const Case cases[] = {
      {"large circle", QuadraticCircle(250), 0.01L},
      {"small circle", QuadraticCircle(3), 0.01L},
      {"circle, fine", QuadraticCircle(40), 0.001L},
      {"S and lines", ess, 0.01L},
      {"wave", wave, 0.01L},
  };
  for (const Case& c : cases) {
    // As it is written: pieces of no length left out.
    std::vector<ArcVertex> fitted = FitArcs(c.contour, c.tolerance);
    ASSERT_TRUE(CleanContour(fitted)) << c.name;
    const std::vector<DrawingPoint> curve = TraceCurves(c.contour, 600);
    long double worst = 0;
    for (const DrawingPoint& p : Trace(fitted, 48)) worst = std::max(worst, DistanceToPolyline(p, curve));
    for (const DrawingPoint& p : curve) worst = std::max(worst, DistanceToFitted(p, fitted));
    EXPECT_LE(worst, c.tolerance * 1.01L) << c.name;  // the curve's trace lies within 1% of it
    EXPECT_LE(LargestTurnBetweenArcs(fitted), 0.003L) << c.name;
  }
}

TEST(FitArcs, CircleTakesAFewArcsThatStayOnIt) {
  const FlatContour circle = Circle(3, -2, 10, 720);
  const std::vector<ArcVertex> fitted = FitArcs(circle, 0.01L);
  EXPECT_LE(fitted.size(), 8u);
  for (const DrawingPoint& p : Trace(fitted, 64)) {
    EXPECT_NEAR(static_cast<double>(std::hypot(p.x - 3, p.y + 2)), 10.0, 0.01);
  }
  EXPECT_NEAR(static_cast<double>(SignedArea(fitted)), static_cast<double>(kPi * 100), 0.7);
}

TEST(FitArcs, StraightPiecesStayStraight) {
  // A rectangle with rounded corners: its sides are straight pieces between
  // corners, its corners quarter circles of radius 2.
  std::vector<DrawingPoint> points;
  std::vector<std::uint8_t> corners;
  const auto quarter = [&](long double cx, long double cy, long double from) {
    for (int k = 0; k <= 30; ++k) {
      const long double a = from + kPi / 2 * k / 30;
      points.push_back({cx + 2 * std::cos(a), cy + 2 * std::sin(a)});
      corners.push_back(k == 0 || k == 30 ? 1 : 0);
    }
  };
  quarter(18, 2, -kPi / 2);
  quarter(18, 8, 0);
  quarter(2, 8, kPi / 2);
  quarter(2, 2, kPi);
  const std::vector<ArcVertex> fitted = FitArcs({points, corners}, 0.01L);
  int straight = 0;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const DrawingPoint& to = fitted[(i + 1) % fitted.size()].at;
    if (std::hypot(to.x - fitted[i].at.x, to.y - fitted[i].at.y) > 5) {
      EXPECT_EQ(fitted[i].bulge, 0) << i;
      ++straight;
    } else {
      EXPECT_GT(fitted[i].bulge, 0) << i;
    }
  }
  EXPECT_EQ(straight, 4);
}

TEST(FitArcs, WavyOutlineStaysWithinTheToleranceBothWays) {
  // A closed wave: radius 10 + 1.5 sin(7a), finely sampled.
  std::vector<DrawingPoint> points;
  for (int i = 0; i < 3000; ++i) {
    const long double a = 2 * kPi * i / 3000;
    const long double r = 10 + 1.5L * std::sin(7 * a);
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  const long double tolerance = 0.02L;
  const std::vector<ArcVertex> fitted = FitArcs(Flat(points, false), tolerance);
  const std::vector<DrawingPoint> trace = Trace(fitted, 64);
  long double worst = 0;
  for (const DrawingPoint& p : trace) worst = std::max(worst, DistanceToPolyline(p, points));
  for (std::size_t i = 0; i < points.size(); i += 3) worst = std::max(worst, DistanceToPolyline(points[i], trace));
  EXPECT_LE(worst, tolerance + 1e-4L);  // the trace's own chords
  EXPECT_LT(fitted.size(), points.size() / 20);
}

TEST(FitArcs, BulgesAreWrittenWithSixDecimals) {
  for (const ArcVertex& v : FitArcs(Circle(0, 0, 7.3L, 500), 0.001L)) {
    EXPECT_EQ(v.bulge * 1e6, std::nearbyint(v.bulge * 1e6));
  }
}

TEST(FitArcs, CornersOfAPolygonStay) {
  const std::vector<ArcVertex> fitted = FitArcs(test::Rectangle(0, 0, 4, 3), 0.01L);
  ASSERT_EQ(fitted.size(), 4u);
  for (const ArcVertex& v : fitted) EXPECT_EQ(v.bulge, 0);
}

}  // namespace
}  // namespace hollowtype
