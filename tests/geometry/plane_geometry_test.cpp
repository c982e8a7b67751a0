#include "geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace hollowtype {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// The doubles nearest to pi/2, pi and 3pi/2.
constexpr double kHalfPiD = 1.5707963267948966192;
constexpr double kPiD = 3.1415926535897932385;
constexpr double kThreeHalfPiD = 4.7123889803846898577;

void ExpectSamePoint(const ExtendedPoint& actual, const ExtendedPoint& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
}

TEST(PolarPointTest, AxisAnglesMoveAlongOneAxisOnly) {
  struct Case {
    double angle;
    double distance;
    ExtendedPoint expected;
  };
  const ExtendedPoint p{1, 2};
  const Case cases[] = {
      {0.0, -0.00001, {1.0L + static_cast<long double>(-0.00001), 2}},
      {kHalfPiD, 0.0001, {1, 2.0L + static_cast<long double>(0.0001)}},
      {kPiD, 0.5, {0.5, 2}},
      {kThreeHalfPiD, 0.25, {1, 1.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ExpectSamePoint(PolarPoint(p, c.angle, c.distance), c.expected);
  }
  ExpectSamePoint(PolarPoint({0, 0}, kHalfPiD, 0.0001), {0, static_cast<long double>(0.0001)});
}

TEST(PolarPointTest, OtherAnglesUseCosineAndSineWithoutReduction) {
  // One ulp off pi/2, 2pi and -pi/2 are not recognised: the cosine leaves its noise.
  const ExtendedPoint nearHalfPi = PolarPoint({0, 0}, std::nextafter(kHalfPiD, 0.0), 1);
  EXPECT_NE(nearHalfPi.x, 0.0L);
  EXPECT_NEAR(static_cast<double>(nearHalfPi.y), 1.0, 1e-15);

  const ExtendedPoint fullTurn = PolarPoint({0, 0}, 2 * kPiD, 1);
  EXPECT_NE(fullTurn.y, 0.0L);
  EXPECT_NEAR(static_cast<double>(fullTurn.x), 1.0, 1e-15);

  const ExtendedPoint down = PolarPoint({0, 0}, -kHalfPiD, 1);
  EXPECT_NE(down.x, 0.0L);
  EXPECT_NEAR(static_cast<double>(down.y), -1.0, 1e-15);
}

TEST(PointDistanceTest, MeasuresInThePlane) {
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5.0L);
  EXPECT_EQ(PointDistance({-1, 2}, {-1, 2}), 0.0L);
}

TEST(LineAngleTest, AxisDirectionsAreExactConstants) {
  struct Case {
    ExtendedPoint to;
    long double expected;
    double nearestDouble;
  };
  const Case cases[] = {
      {{0, 0}, 3 * kPi / 2, kThreeHalfPiD},           // equal points
      {{0.000009L, -5}, 3 * kPi / 2, kThreeHalfPiD},  // nearly vertical counts as vertical
      {{-0.000009L, 5}, kPi / 2, kHalfPiD},
      {{-5, 0.000009L}, kPi, kPiD},  // nearly horizontal counts as horizontal
      {{5, -0.000009L}, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.to.x) << ", " << static_cast<double>(c.to.y));
    const long double angle = LineAngle({0, 0}, c.to);
    EXPECT_NEAR(static_cast<double>(angle), static_cast<double>(c.expected), 1e-18);
    EXPECT_EQ(static_cast<double>(angle), c.nearestDouble);
  }
}

TEST(LineAngleTest, QuadrantsFollowTheArctangent) {
  struct Case {
    ExtendedPoint from;
    ExtendedPoint to;
    long double expected;
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}, kPi / 4},
      {{0, 0}, {-1, 1}, 3 * kPi / 4},
      {{0, 0}, {-1, -1}, 5 * kPi / 4},
      {{0, 0}, {1, -1}, 7 * kPi / 4},
      {{10, 10}, {10.00002L, 11}, kPi / 2 - 0.00002L},  // just beyond the vertical tolerance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.expected));
    EXPECT_NEAR(static_cast<double>(LineAngle(c.from, c.to)), static_cast<double>(c.expected), 1e-12);
  }
}

TEST(CrossPointTest, SegmentPositionsMustLieInTheAsymmetricRange) {
  struct Case {
    const char* what;
    ExtendedPoint p3;
    ExtendedPoint p4;
    bool found;
    long double x;
  };
  const ExtendedPoint p1{0, 0};
  const ExtendedPoint p2{2, 0};
  const Case cases[] = {
      {"inside both", {1, -1}, {1, 1}, true, 1},
      {"at P1 (t = 0)", {0, -1}, {0, 1}, false, 0},
      {"at P2 (t = 1)", {2, -1}, {2, 1}, true, 2},
      {"just after P1 (t = 2e-12)", {4e-12L, -1}, {4e-12L, 1}, true, 4e-12L},
      {"just before 1e-12 (t = 0.5e-12)", {1e-12L, -1}, {1e-12L, 1}, false, 0},
      {"at P3 (s = 0)", {1, 0}, {1, 1}, false, 0},
      {"at P4 (s = 1)", {1, -1}, {1, 0}, true, 1},
      {"beyond P4 (s = -0.5)", {1, 1}, {1, 3}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExtendedPoint x{7, 8};
    ASSERT_EQ(CrossPoint(p1, p2, c.p3, c.p4, true, x), c.found);
    if (c.found) {
      EXPECT_NEAR(static_cast<double>(x.x), static_cast<double>(c.x), 1e-15);
      EXPECT_EQ(x.y, 0.0L);
    } else {
      ExpectSamePoint(x, {7, 8});
    }
  }
}

TEST(CrossPointTest, UnboundedLinesCrossOutsideTheSegments) {
  ExtendedPoint x{7, 8};
  ASSERT_TRUE(CrossPoint({0, 0}, {2, 0}, {1, 1}, {1, 3}, false, x));
  ExpectSamePoint(x, {1, 0});
  ASSERT_TRUE(CrossPoint({0, 0}, {1, 0}, {50, -3}, {50, -1}, false, x));
  ExpectSamePoint(x, {50, 0});
}

TEST(CrossPointTest, ParallelAndDegenerateLinesNeverCross) {
  struct Case {
    ExtendedPoint p3;
    ExtendedPoint p4;
  };
  const Case cases[] = {
      {{0, 1}, {2, 1}},         // parallel
      {{-5, 0}, {5, 0}},        // collinear
      {{1, -1}, {1, -1}},       // second line of no length
      {{0, 0}, {1e6, 1e-19L}},  // determinant within 1e-12
  };
  for (bool segmentsOnly : {true, false}) {
    for (const Case& c : cases) {
      ExtendedPoint x{7, 8};
      EXPECT_FALSE(CrossPoint({0, 0}, {2, 0}, c.p3, c.p4, segmentsOnly, x));
      ExpectSamePoint(x, {7, 8});
    }
  }
}

}  // namespace
}  // namespace hollowtype
