#include "shapes/shaping_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shapes/lettering_shaping.h"
#include "shapes/shape_measures.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// A circle of radius r as a font draws it: eight quadratic pieces.
CurveContour<DrawingPoint> QuadraticCircle(long double r) {
  CurveContour<DrawingPoint> circle{{r, 0}, {}};
  const long double reach = r / std::cos(kPi / 8);
  for (int k = 0; k < 8; ++k) {
    const long double middle = kPi / 8 * (2 * k + 1), end = kPi / 4 * (k + 1);
    circle.pieces.push_back({PieceKind::kQuadratic,
                             {reach * std::cos(middle), reach * std::sin(middle)},
                             {},
                             {r * std::cos(end), r * std::sin(end)}});
  }
  return circle;
}

// The count is the flattening's own: the points FlattenWithin makes, to
// within the one that closes the contour.
TEST(ShapingLimits, CurvePointsAreThePointsTheFlatteningMakes) {
  for (const long double tolerance : {0.1L, 0.01L, 0.0001L}) {
    const CurveContour<DrawingPoint> circle = QuadraticCircle(50);
    EXPECT_NEAR(CurvePoints({&circle, 1}, tolerance),
                static_cast<std::int64_t>(FlattenWithin(circle, tolerance).points.size()), 1)
        << static_cast<double>(tolerance);
  }
  // A bowl of a 10 m sign, flattened within a tenth of 0.01 for arcs merged
  // or offset, stays well within the limit.
  const CurveContour<DrawingPoint> bowl = QuadraticCircle(5000);
  EXPECT_LT(CurvePoints({&bowl, 1}, 0.001L), kMostShapedPointsPerGlyph / 4);
}

// About the points Clipper's round corners take: a circle of the offset's
// radius for a convex contour.
TEST(ShapingLimits, OffsetCornerPointsAreAFullCircleForAConvexContour) {
  const FlatContour square = test::Rectangle(0, 0, 10, 10);
  const long double perTurn = kPi / std::acos(1 - 0.01L / 2);
  EXPECT_NEAR(static_cast<double>(OffsetCornerPoints({&square, 1}, 2, 0.01L)), static_cast<double>(perTurn), 1.0);
  EXPECT_NEAR(static_cast<double>(OffsetCornerPoints({&square, 1}, -2, 0.01L)), static_cast<double>(perTurn), 1.0);
  EXPECT_EQ(OffsetCornerPoints({&square, 1}, 0.005L, 0.01L), 0);  // no rounding within the tolerance
}

struct LimitCase {
  const char* name;
  ShapeOptions shape;
  long double radius;  // of the glyph's one round contour
  bool refused;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ShapingLimit : public ::testing::TestWithParam<LimitCase> {};

// A glyph the size of a 10 m sign's is shaped at the usual tolerance; one
// that would take far more points is refused before a point is made.
TEST_P(ShapingLimit, AGlyphPastTheLimitIsRefused) {
  test::RecordingSink sink;
  LetteringShaper shaper(GetParam().shape, std::nullopt, false, sink, "0");
  const CurveContour<DrawingPoint> circle = QuadraticCircle(GetParam().radius);
  const auto shape = [&] {
    shaper.GlyphCurves({&circle, 1});
    shaper.Finish();
  };
  if (GetParam().refused) {
    EXPECT_THROW(shape(), ShapingLimitError);
    EXPECT_TRUE(sink.contours.empty() && sink.arcContours.empty());
  } else {
    EXPECT_NO_THROW(shape());
  }
}

ShapeOptions Shape(double tolerance, bool arcs, bool merge, std::optional<double> offset) {
  return {.tolerance = tolerance, .arcs = arcs, .merge = merge, .offset = offset};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapingLimit,
    ::testing::Values(LimitCase{"sign", Shape(0.01, false, false, std::nullopt), 5000, false},
                      LimitCase{"sign merged", Shape(0.01, false, true, std::nullopt), 5000, false},
                      LimitCase{"sign offset", Shape(0.01, false, false, 1.0), 5000, false},
                      LimitCase{"far too fine", Shape(0.000001, false, false, std::nullopt), 50000, true},
                      LimitCase{"far too fine merged", Shape(0.000001, false, true, std::nullopt), 50000, true},
                      LimitCase{"far too large for arcs", Shape(0.01, true, false, std::nullopt), 1e12, true},
                      LimitCase{"far too large an offset", Shape(0.01, false, false, 1e9), 10, true}),
    [](const auto& tested) {
      std::string name = tested.param.name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

}  // namespace
}  // namespace hollowtype
