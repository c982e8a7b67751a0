// From font contours to the glyph engine's contours of pieces, without a
// font: the contours are written here point by point, at a scale of one font
// unit per glyph unit.

#include "fonts/glyph_curves.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expected_outline.h"

namespace hollowtype {
namespace {

using test::Contour;
using test::CSpline;
using test::Curves;
using test::CurvesOf;
using test::Line;
using test::QSpline;

// Takes whole font units and stores subunits, 64 to the unit, so x = 5 is held as 320. Fractions
// of a unit cannot be written this way and need a ShapePoint built directly.
ShapePoint P(PointKind kind, int x, int y) {
  return ShapePoint{x * kSubunitsPerFontUnit, y * kSubunitsPerFontUnit, kind};
}
ShapePoint On(int x, int y) { return P(PointKind::kOnCurve, x, y); }
ShapePoint Q(int x, int y) { return P(PointKind::kQuadraticControl, x, y); }
ShapePoint C(int x, int y) { return P(PointKind::kCubicControl, x, y); }

// A cell span of kCellHeight font units maps one font unit to one glyph unit, so the input points
// and the expected ones can be written with the same numbers.
const CellScale kUnitScale(CellScale::kCellHeight);

struct ContourCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits or
  // underscores, as gtest demands of parameter names.
  std::string name;
  ShapeContour contour;
  Contour expected;
};

// Without this, gtest would print the parameter as raw bytes in a failure's message.
void PrintTo(const ContourCase& c, std::ostream* os) { *os << c.name; }

// Uses a new maker and an empty result each time, so one case cannot affect the next; reuse is
// tested separately below.
Curves Made(const GlyphShape& shape) {
  Curves contours;
  GlyphCurvesMaker().Make(shape, kUnitScale, contours);
  return contours;
}

class GlyphCurvesTest : public ::testing::TestWithParam<ContourCase> {};

TEST_P(GlyphCurvesTest, MakesThePiecesOfTheRuns) {
  const ContourCase& c = GetParam();
  EXPECT_EQ(Made(GlyphShape{{c.contour}, 0}), CurvesOf({c.expected}));
}

// A straight way back to the start is left out of the expected runs, while a curved one is written
// out and ends at the start. On-curve points separate quadratic runs, but consecutive cubic pieces
// share one. Between two quadratic controls an on-curve point is implied: Q(0, 10) and Q(2, 12)
// meet at (1, 11).
INSTANTIATE_TEST_SUITE_P(
    Contours, GlyphCurvesTest,
    ::testing::Values(
        ContourCase{"LineRunWithImpliedClosing",
                    {On(0, 0), On(0, 10), On(10, 10), On(10, 0)},
                    {{0, 0}, {Line({{0, 10}, {10, 10}, {10, 0}})}}},
        ContourCase{"SplineThenImpliedStraightClosing",
                    {On(0, 0), Q(5, 10), On(10, 0)},
                    {{0, 0}, {QSpline({{5, 10}, {10, 0}})}}},
        ContourCase{"CurvedClosingEndsAtStart",
                    {On(0, 0), On(10, 0), Q(5, 10)},
                    {{0, 0}, {Line({{10, 0}}), QSpline({{5, 10}, {0, 0}})}}},
        ContourCase{"EachSplineRunIsReadOnItsOwn",
                    {On(0, 0), Q(0, 10), Q(2, 12), On(5, 10), Q(10, 10), On(10, 0)},
                    {{0, 0}, {QSpline({{0, 10}, {2, 12}, {5, 10}}), QSpline({{10, 10}, {10, 0}})}}},
        ContourCase{"StartsAtFirstOnCurvePoint",
                    {Q(0, 10), Q(10, 10), On(10, 0), On(0, 0)},
                    {{10, 0}, {Line({{0, 0}}), QSpline({{0, 10}, {10, 10}, {10, 0}})}}},
        ContourCase{"OnlyControlPointsStartBetweenTheFirstTwo",
                    {Q(0, 0), Q(0, 10), Q(10, 10), Q(10, 0)},
                    {{0, 5}, {QSpline({{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 5}})}}},
        ContourCase{"ConsecutiveCubicPiecesShareARun",
                    {On(0, 0), C(0, 5), C(5, 10), On(10, 10), C(15, 10), C(20, 5), On(20, 0)},
                    {{0, 0}, {CSpline({{0, 5}, {5, 10}, {10, 10}, {15, 10}, {20, 5}, {20, 0}})}}},
        ContourCase{"CubicClosingEndsAtStart",
                    {On(0, 0), On(10, 0), C(10, 10), C(0, 10)},
                    {{0, 0}, {Line({{10, 0}}), CSpline({{10, 10}, {0, 10}, {0, 0}})}}},
        ContourCase{"LineSplitsCubicRuns",
                    {On(0, 0), C(0, 5), C(5, 5), On(5, 0), On(8, 0), C(8, -5), C(0, -5)},
                    {{0, 0}, {CSpline({{0, 5}, {5, 5}, {5, 0}}), Line({{8, 0}}), CSpline({{8, -5}, {0, -5}, {0, 0}})}}},
        ContourCase{"RepeatedVertexIsKept",
                    {On(5, 5), On(0, 10), On(10, 10), On(5, 5), On(10, 0), On(0, 0)},
                    {{5, 5}, {Line({{0, 10}, {10, 10}, {5, 5}, {10, 0}, {0, 0}})}}},
        ContourCase{"SinglePointHasNoPieces", {On(5, 5)}, {{5, 5}, {}}}),
    [](const ::testing::TestParamInfo<ContourCase>& tested) { return tested.param.name; });

TEST(GlyphCurvesMakerTest, GlyphWithoutContoursHasNone) { EXPECT_TRUE(Made(GlyphShape{}).empty()); }

// The contours' vectors and the maker's points are reused from glyph to
// glyph: a glyph of fewer contours or pieces leaves nothing of the one before.
TEST(GlyphCurvesMakerTest, ReusedContoursHoldOnlyTheLastGlyph) {
  Curves contours;
  GlyphCurvesMaker maker;
  maker.Make(GlyphShape{{{On(0, 0), On(0, 9), On(9, 9), On(9, 0)}, {On(3, 3), On(6, 3), On(3, 6)}}, 0}, kUnitScale,
             contours);
  // The second glyph has fewer contours, one against two, and fewer pieces in the first contour,
  // one against three, so leftovers at either level would break the comparison.
  maker.Make(GlyphShape{{{On(1, 1), Q(5, 8), On(8, 1)}}, 0}, kUnitScale, contours);
  EXPECT_EQ(contours, CurvesOf({{{1, 1}, {QSpline({{5, 8}, {8, 1}})}}}));
}

TEST(GlyphCurvesMakerTest, ContoursKeepTheirOrderAndEmptyOnesAreLeftOut) {
  // The middle contour has no points and so no place to start; it is skipped, and the third
  // becomes the second. A contour of one point differs: it is kept, with a start and no pieces.
  const GlyphShape shape{{{On(0, 0), On(0, 9), On(9, 0)}, {}, {On(3, 3), On(6, 3), On(3, 6)}}, 0};
  const std::vector<Contour> expected = {
      {{0, 0}, {Line({{0, 9}, {9, 0}})}},
      {{3, 3}, {Line({{6, 3}, {3, 6}})}},
  };
  EXPECT_EQ(Made(shape), CurvesOf(expected));
}

// Fractions of a font unit (from synthetic styles) reach the glyph units.
TEST(GlyphCurvesMakerTest, KeepsSubunitPrecision) {
  // The points are built directly, in subunits: 1 is 1/64 of a unit, -32 is -0.5 and 96 is 1.5.
  // Rounding to whole units anywhere on the way would lose them, and these fractions are exact in
  // a double.
  const GlyphShape shape{{{ShapePoint{1, -32, PointKind::kOnCurve}, ShapePoint{96, 0, PointKind::kOnCurve}}}, 0};
  const std::vector<Contour> expected = {{{1.0 / 64, -0.5}, {Line({{1.5, 0}})}}};
  EXPECT_EQ(Made(shape), CurvesOf(expected));
}

}  // namespace
}  // namespace hollowtype
