/*
 * Checks how a glyph's lines and curves become lists of vertices, and how a reference height is
 * measured from them. Most tests build an outline in memory, register it in a throwaway fixture
 * font, read it back flattened and compare the vertices exactly. The contours are small enough to
 * trace by hand, and cover repeated points, degenerate contours, curve ends and glyphs with
 * nothing to draw. The last test reads heights from the same kind of fixture font.
 */
#include "outline/glyph_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "outline/fixture_glyphs.h"
#include "outline/reference_glyph.h"

namespace hollowtype {
namespace {

using test::FixtureGlyphs;
using test::OutlineContours;
using Contours = std::vector<std::vector<GlyphPoint>>;

::testing::AssertionResult SamePoints(const std::vector<GlyphPoint>& got,
                                      std::initializer_list<std::pair<double, double>> expected) {
  std::vector<std::pair<double, double>> want(expected);
  // The sizes must match before the loop, which indexes both lists by the same i.
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << "got " << got.size() << " points, expected " << want.size();
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Exact comparison is intended: the expected coordinates are all representable in a double, so
    // even a rounding error fails.
    if (got[i].x != want[i].first || got[i].y != want[i].second) {
      return ::testing::AssertionFailure() << "point " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].first << ", " << want[i].second << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Each call uses its own font, so no glyph carries over between tests. The divisions matter only
// for curves; a line adds just its end points.
Contours Walk(std::vector<CurveContour<GlyphPoint>> outline, int divisions = 5) {
  FixtureGlyphs glyphs;
  glyphs.Glyph('x', std::move(outline), 100);
  return ReadFlattenedContours(glyphs, 'x', divisions);
}

TEST(GlyphWalk, RingGivesItsContoursInOrderEachFromItsOwnStart) {
  const Contours contours = Walk(OutlineContours()
                                     .Contour(0, 0)
                                     .Line({{100, 0}, {100, 100}, {0, 100}})
                                     .Contour(25, 25)
                                     .Line({{25, 75}, {75, 75}, {75, 25}})
                                     .Contours());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  // The hole runs clockwise and the outer square counterclockwise; the expected order shows that
  // the walk keeps each direction.
  EXPECT_TRUE(SamePoints(contours[1], {{25, 25}, {25, 75}, {75, 75}, {75, 25}}));
}

TEST(GlyphWalk, ContourReturningToItsStartHasNoClosingVertex) {
  const Contours contours = Walk(OutlineContours().Contour(0, 0).Line({{10, 0}, {10, 10}, {0, 0}}).Contours());
  ASSERT_EQ(contours.size(), 1u);
  // The final (0, 0) equals the start, so it is dropped and the closing edge stays implicit.
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {10, 0}, {10, 10}}));
}

TEST(GlyphWalk, SelfTouchingContourLosesTheSecondVisitOfTheTouchingPoint) {
  // A figure eight through (50, 50).
  const Contours contours =
      Walk(OutlineContours().Contour(0, 0).Line({{50, 50}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}).Contours());
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {50, 50}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(GlyphWalk, CurvedClosingEndsExactlyOnTheStartPoint) {
  const Contours contours =
      Walk(OutlineContours().Contour(0, 0).Line({{40, 0}}).QSpline({{40, 40}, {0, 40}, {0, 0}}).Contours(), 1);
  ASSERT_EQ(contours.size(), 1u);
  // With one division the run gives two ends: (20, 40), midway between the controls (40, 40) and
  // (0, 40), and (0, 0). The latter is dropped only because it equals the start exactly; a
  // slightly inexact sample would remain as a fourth vertex.
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {40, 0}, {20, 40}}));
}

TEST(GlyphWalk, UnflattenedCurveIsClosedWithItsLastPoint) {
  // Without divisions a curve adds nothing: the last point reached closes the contour.
  const Contours contours =
      Walk(OutlineContours().Contour(0, 0).Line({{40, 0}}).QSpline({{40, 40}, {0, 40}}).Contours(), 0);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {40, 0}, {0, 40}}));
}

TEST(GlyphWalk, PointAtTheOriginAndSinglePointContoursAreKept) {
  const Contours contours =
      Walk(OutlineContours().Contour(5, 5).Line({{0, 0}, {10, 0}}).Contour(7, 7).Line({{7, 7}, {7, 7}}).Contours());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_TRUE(SamePoints(contours[0], {{5, 5}, {0, 0}, {10, 0}}));
  // Both line points repeat the start, so one vertex is left, yet the contour still counts.
  EXPECT_TRUE(SamePoints(contours[1], {{7, 7}}));
}

// Each contour drops only the points it holds itself twice: a point of an
// earlier contour is kept.
TEST(GlyphWalk, ContoursThroughTheSamePointsKeepThemEach) {
  // The second contour visits the same points in another order, so duplicates remembered from the
  // first would remove its vertices.
  const Contours contours = Walk(
      OutlineContours().Contour(0, 0).Line({{10, 0}, {10, 10}}).Contour(0, 0).Line({{10, 10}, {10, 0}}).Contours());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_TRUE(SamePoints(contours[1], {{0, 0}, {10, 10}, {10, 0}}));
}

TEST(GlyphWalk, LongContourIsNeverTruncated) {
  OutlineContours outline;
  outline.Contour(0, 0);
  // Each x is new, so no point is a duplicate: 3000 appended points and the start make 3001.
  for (int i = 1; i <= 3000; ++i) outline.Line({{static_cast<double>(i), static_cast<double>(i % 7)}});
  outline.Contour(-1, -1).Line({{-2, -1}});
  const Contours contours = Walk(outline.Contours());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0].size(), 3001u);
  EXPECT_EQ(contours[0].back().x, 3000.0);
}

TEST(GlyphWalk, BlankAndFailingGlyphsGiveNoContours) {
  FixtureGlyphs glyphs;
  // The blank glyph has an outline without contours, the failing one has no outline at all; both
  // must read as empty.
  glyphs.Glyph(' ', {}, 50).Failing('!', 50);
  EXPECT_TRUE(ReadFlattenedContours(glyphs, ' ', 5).empty());
  EXPECT_TRUE(ReadFlattenedContours(glyphs, '!', 5).empty());
}

TEST(MeasureReferenceGlyph, HighestFlattenedPointAboveTheBaseline) {
  FixtureGlyphs glyphs;
  glyphs.Glyph('A', OutlineContours().Contour(0, 0).Line({{50, 140.5}, {100, 0}}).Contours(), 100);
  glyphs.Glyph('v', OutlineContours().Contour(0, -10).Line({{50, -90}, {100, -10}}).Contours(), 100);
  glyphs.Glyph('o', OutlineContours().Contour(0, 0).QSpline({{50, 100}, {100, 0}}).Contours(), 100);
  const OutlineSettings oneDivision{1, 3.0, -2.0, 0.7};
  const OutlineSettings twoDivisions{2, 1.0, 1.0, 0.0};
  // The two settings differ in scale and slant, and the pen is off the origin, yet the heights
  // agree: the result stays in glyph units.
  for (const OutlineSettings& s : {oneDivision, twoDivisions}) {
    EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'A', {123, 4}, s), 140.5);
    // The highest point of this glyph is at y = -10, below the baseline, and the result is 0
    // rather than negative.
    EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'v', {123, 4}, s), 0.0);
  }
  // A curved top measures its highest sample, which depends on the divisions.
  EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'o', {}, oneDivision), 0.0);
  // Two divisions sample t = 1/2, where y = 2 * 1/2 * 1/2 * 100 = 50; one division samples only
  // the end at y = 0.
  EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'o', {}, twoDivisions), 50.0);
}

}  // namespace
}  // namespace hollowtype
