#include <gtest/gtest.h>

#include <vector>

#include "outline/glyph_walk.h"
#include "outline/reference_glyph.h"
#include "outline/fixture_glyphs.h"

namespace hollowtype {
namespace {

using test::FixtureGlyphs;
using test::OutlineBytes;
using Contours = std::vector<std::vector<GlyphPoint>>;

::testing::AssertionResult SamePoints(const std::vector<GlyphPoint>& got,
                                      std::initializer_list<std::pair<double, double>> expected) {
  std::vector<std::pair<double, double>> want(expected);
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure() << "got " << got.size() << " points, expected " << want.size();
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].x != want[i].first || got[i].y != want[i].second) {
      return ::testing::AssertionFailure() << "point " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].first << ", " << want[i].second << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

Contours Walk(std::vector<std::uint8_t> bytes, int divisions = 5) {
  FixtureGlyphs glyphs;
  glyphs.Glyph('x', std::move(bytes), 100);
  return ReadFlattenedContours(glyphs, 'x', divisions);
}

TEST(GlyphWalk, RingGivesItsContoursInOrderEachFromItsOwnStart) {
  const Contours contours = Walk(OutlineBytes()
                                     .Contour(0, 0).Line({{100, 0}, {100, 100}, {0, 100}})
                                     .Contour(25, 25).Line({{25, 75}, {75, 75}, {75, 25}})
                                     .Bytes());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  EXPECT_TRUE(SamePoints(contours[1], {{25, 25}, {25, 75}, {75, 75}, {75, 25}}));
}

TEST(GlyphWalk, ContourReturningToItsStartHasNoClosingVertex) {
  const Contours contours = Walk(OutlineBytes().Contour(0, 0).Line({{10, 0}, {10, 10}, {0, 0}}).Bytes());
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {10, 0}, {10, 10}}));
}

TEST(GlyphWalk, SelfTouchingContourLosesTheSecondVisitOfTheTouchingPoint) {
  // A figure eight through (50, 50).
  const Contours contours =
      Walk(OutlineBytes().Contour(0, 0).Line({{50, 50}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}).Bytes());
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {50, 50}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(GlyphWalk, CurvedClosingEndsExactlyOnTheStartPoint) {
  const Contours contours =
      Walk(OutlineBytes().Contour(0, 0).Line({{40, 0}}).QSpline({{40, 40}, {0, 40}, {0, 0}}).Bytes(), 1);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {40, 0}, {20, 40}}));
}

TEST(GlyphWalk, UnflattenedCurveIsClosedWithItsLastPoint) {
  // Without divisions a spline adds nothing: the last point read closes the contour.
  const Contours contours = Walk(OutlineBytes().Contour(0, 0).Line({{40, 0}}).QSpline({{40, 40}, {0, 40}}).Bytes(), 0);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {40, 0}, {0, 40}}));
}

TEST(GlyphWalk, PointAtTheOriginAndSinglePointContoursAreKept) {
  const Contours contours = Walk(OutlineBytes()
                                     .Contour(5, 5).Line({{0, 0}, {10, 0}})
                                     .Contour(7, 7).Line({{7, 7}, {7, 7}})
                                     .Bytes());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_TRUE(SamePoints(contours[0], {{5, 5}, {0, 0}, {10, 0}}));
  EXPECT_TRUE(SamePoints(contours[1], {{7, 7}}));
}

TEST(GlyphWalk, LongContourIsNeverTruncated) {
  OutlineBytes bytes;
  bytes.Contour(0, 0);
  for (int i = 1; i <= 3000; ++i) bytes.Line({{static_cast<double>(i), static_cast<double>(i % 7)}});
  bytes.Contour(-1, -1).Line({{-2, -1}});
  const Contours contours = Walk(bytes.Bytes());
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0].size(), 3001u);
  EXPECT_EQ(contours[0].back().x, 3000.0);
}

TEST(GlyphWalk, UnknownRecordTypeEndsTheContourAndTheGlyph) {
  const Contours contours = Walk(OutlineBytes()
                                     .Contour(0, 0).Line({{10, 0}}).Record(9, {{10, 10}}).Line({{0, 10}})
                                     .Contour(50, 50).Line({{60, 50}, {60, 60}})
                                     .Bytes());
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}, {10, 0}}));
}

TEST(GlyphWalk, BlankAndFailingGlyphsGiveNoContours) {
  FixtureGlyphs glyphs;
  glyphs.Glyph(' ', {}, 50).Failing('!', 50);
  EXPECT_TRUE(ReadFlattenedContours(glyphs, ' ', 5).empty());
  EXPECT_TRUE(ReadFlattenedContours(glyphs, '!', 5).empty());
}

// Whatever the bytes, the walk stays inside them: every truncation of a valid
// outline and a record that claims more points than its contour holds.
TEST(GlyphWalk, MalformedDataEndsTheWalkWithoutReadingPastIt) {
  const std::vector<std::uint8_t> whole = OutlineBytes()
                                              .Contour(0, 0).Line({{10, 0}, {10, 10}}).QSpline({{0, 10}, {0, 5}})
                                              .Contour(3, 3).Line({{4, 3}, {4, 4}})
                                              .Bytes();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Contours contours = Walk({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
    EXPECT_LE(contours.size(), 2u) << size;
  }
  std::vector<std::uint8_t> lying = OutlineBytes().Contour(0, 0).Line({{10, 0}, {10, 10}}).Bytes();
  lying[18] = 200;  // cpfx of the first record
  const Contours contours = Walk(lying);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_TRUE(SamePoints(contours[0], {{0, 0}}));
}

TEST(GlyphWalk, ContourHeaderWithTooSmallSizeEndsTheWalk) {
  std::vector<std::uint8_t> bytes = OutlineBytes().Contour(0, 0).Line({{10, 0}}).Contour(5, 5).Line({{6, 5}}).Bytes();
  bytes[0] = 0;  // cb of the first contour: 0 would otherwise never advance
  EXPECT_EQ(Walk(bytes).size(), 1u);
}

TEST(MeasureReferenceGlyph, HighestFlattenedPointAboveTheBaseline) {
  FixtureGlyphs glyphs;
  glyphs.Glyph('A', OutlineBytes().Contour(0, 0).Line({{50, 140.5}, {100, 0}}).Bytes(), 100);
  glyphs.Glyph('v', OutlineBytes().Contour(0, -10).Line({{50, -90}, {100, -10}}).Bytes(), 100);
  glyphs.Glyph('o', OutlineBytes().Contour(0, 0).QSpline({{50, 100}, {100, 0}}).Bytes(), 100);
  const OutlineSettings oneDivision{1, 3.0, -2.0, 0.7};
  const OutlineSettings twoDivisions{2, 1.0, 1.0, 0.0};
  for (const OutlineSettings& s : {oneDivision, twoDivisions}) {
    EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'A', {123, 4}, s), 140.5);
    EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'v', {123, 4}, s), 0.0);
  }
  // A curved top measures its highest sample, which depends on the divisions.
  EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'o', {}, oneDivision), 0.0);
  EXPECT_EQ(MeasureReferenceGlyph(glyphs, 'o', {}, twoDivisions), 50.0);
}

}  // namespace
}  // namespace hollowtype
