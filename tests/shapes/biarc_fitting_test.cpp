#include "shapes/biarc_fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"
#include "shapes/shape_measures.h"

namespace hollowtype {
namespace {

using test::Circle;
using test::Flat;
using test::SignedArea;

constexpr long double kPi = std::numbers::pi_v<long double>;

// Points along the fitted contour, `perPiece` on every piece.
std::vector<DrawingPoint> Trace(const std::vector<ArcVertex>& fitted, int perPiece) {
  std::vector<DrawingPoint> trace;
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    const DrawingPoint& from = fitted[i].at;
    const DrawingPoint& to = fitted[(i + 1) % fitted.size()].at;
    for (int k = 0; k < perPiece; ++k) {
      const long double t = static_cast<long double>(k) / perPiece;
      trace.push_back(fitted[i].bulge == 0 ? DrawingPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}
                                           : PointOnArc(ArcOfBulge(from, to, fitted[i].bulge), t));
    }
  }
  return trace;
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
  // The distance to the closed polyline through `set`.
  const auto nearest = [](const DrawingPoint& p, const std::vector<DrawingPoint>& set) {
    long double best = INFINITY;
    for (std::size_t i = 0; i < set.size(); ++i) {
      const DrawingPoint& a = set[i];
      const DrawingPoint& b = set[(i + 1) % set.size()];
      const long double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
      const long double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L) : 0;
      best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
  };
  long double worst = 0;
  for (const DrawingPoint& p : trace) worst = std::max(worst, nearest(p, points));
  for (std::size_t i = 0; i < points.size(); i += 3) worst = std::max(worst, nearest(points[i], trace));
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
