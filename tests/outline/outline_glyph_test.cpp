#include "outline/outline_glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "lettering/six_decimals.h"
#include "outline/fixture_glyphs.h"
#include "outline/glyph_transform.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

using test::FixtureGlyphs;
using test::OutlineContours;
using test::RecordingSink;

// A piece with these ends, to far below the six decimals of a file (the ends
// of a crossing carry the tiny lengthening of the outline's segments).
bool HasPiece(const std::vector<HatchPiece>& pieces, DrawingPoint from, DrawingPoint to) {
  const auto near = [](const DrawingPoint& a, const DrawingPoint& b) {
    return std::fabs(a.x - b.x) < 1e-9L && std::fabs(a.y - b.y) < 1e-9L;
  };
  return std::any_of(pieces.begin(), pieces.end(),
                     [&](const HatchPiece& p) { return near(p.from, from) && near(p.to, to); });
}

class OutlineGlyphTest : public ::testing::Test {
 protected:
  OutlineGlyphTest() {
    // A 100 x 100 square with a 50 x 50 hole.
    glyphs_.Glyph('O',
                  OutlineContours()
                      .Contour(0, 0)
                      .Line({{100, 0}, {100, 100}, {0, 100}})
                      .Contour(25, 25)
                      .Line({{25, 75}, {75, 75}, {75, 25}})
                      .Contours(),
                  120);
  }
  GlyphOutput Output() { return GlyphOutput{glyphs_, sink_, "Lettering", false, std::nullopt, nullptr, std::nullopt}; }
  FixtureGlyphs glyphs_;
  RecordingSink sink_;
};

TEST(GlyphToDrawing, ScalesShearsAndMovesToThePen) {
  const DrawingPoint p = GlyphToDrawing({10, 20}, OutlineSettings{5, 2.0, 1.0, 0.5}, PenPosition{100, 0});
  EXPECT_EQ(p.x, 140.0L);
  EXPECT_EQ(p.y, 40.0L);
  const DrawingPoint q = GlyphToDrawing({10, 20}, OutlineSettings{5, -0.5, -3.0, 0.0}, PenPosition{1, 2});
  EXPECT_EQ(q.x, 16.0L);
  EXPECT_EQ(q.y, -8.0L);
}

TEST_F(OutlineGlyphTest, OneClosedContourPerOutlineContourOnTheRunsLayer) {
  GlyphOutput output = Output();
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  ASSERT_EQ(sink_.contours.size(), 2u);
  for (const auto& contour : sink_.contours) {
    EXPECT_EQ(contour.layer, "Lettering");
    EXPECT_EQ(contour.points.size(), 4u);
  }
  EXPECT_EQ(sink_.contours[1].points[0].x, 25.0L);  // each contour begins with its own start point
  EXPECT_TRUE(sink_.hatches.empty());
}

TEST_F(OutlineGlyphTest, HatchLinesFollowThePolylinesAndLeaveTheHoleEmpty) {
  GlyphOutput output = Output();
  output.hatch = HatchInput{100.0, 20.0};  // N = 8: lines at y = -12, 8, 28, ..., 148
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  EXPECT_EQ(sink_.calls, (std::vector<std::string>{"contour", "contour", "hatch"}));
  ASSERT_EQ(sink_.hatches.size(), 1u);
  EXPECT_EQ(sink_.hatches[0].layer, "Lettering");
  // y = 8 and y = 88 cross the solid bands (one piece each), y = 28, 48 and 68 the ring (two each).
  const std::vector<HatchPiece>& pieces = sink_.hatches[0].pieces;
  EXPECT_EQ(pieces.size(), 8u);
  EXPECT_TRUE(HasPiece(pieces, {0, 28}, {25, 28}));
  EXPECT_TRUE(HasPiece(pieces, {75, 28}, {100, 28}));
}

TEST_F(OutlineGlyphTest, NoOutlineWithHatchingWritesOnlyTheLines) {
  GlyphOutput output = Output();
  output.noOutline = true;
  output.hatch = HatchInput{100.0, 20.0};
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  EXPECT_TRUE(sink_.contours.empty());
  EXPECT_EQ(sink_.AllPieces().size(), 8u);
}

// A stray point and a contour of no area (as fonts have them) are neither
// written nor hatched: the hatch is that of the glyph without them.
TEST_F(OutlineGlyphTest, ContoursThatEncloseNothingAreNeitherWrittenNorHatched) {
  glyphs_.Glyph('u',
                OutlineContours()
                    .Contour(0, 0)
                    .Line({{100, 0}, {100, 100}, {0, 100}})
                    .Contour(50, 48)
                    .Line({{50, 48}})
                    .Contour(10, 10)
                    .Line({{90, 90}, {50, 50}})
                    .Contour(25, 25)
                    .Line({{25, 75}, {75, 75}, {75, 25}})
                    .Contours(),
                120);
  GlyphOutput output = Output();
  output.hatch = HatchInput{100.0, 20.0};
  OutlineGlyph(output, 'u', {0, 0}, OutlineSettings{});
  ASSERT_EQ(sink_.contours.size(), 2u);
  EXPECT_EQ(sink_.contours[1].points.size(), 4u);
  const std::vector<HatchPiece> pieces = sink_.AllPieces();
  RecordingSink plain;
  GlyphOutput square{glyphs_, plain, "Lettering", false, HatchInput{100.0, 20.0}, nullptr, std::nullopt};
  OutlineGlyph(square, 'O', {0, 0}, OutlineSettings{});
  ASSERT_EQ(pieces.size(), plain.AllPieces().size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].from.x, plain.AllPieces()[i].from.x) << i;
    EXPECT_EQ(pieces[i].to.x, plain.AllPieces()[i].to.x) << i;
  }
}

TEST_F(OutlineGlyphTest, CoordinatesBeyondTheNumberRangeAreAnError) {
  GlyphOutput output = Output();
  EXPECT_THROW(OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{5, std::numeric_limits<double>::infinity(), 1.0, 0}),
               InvalidCoordinateError);
}

// Takes the contours a shaped lettering would get, and nothing else.
class CountingShapes final : public GlyphShapes {
 public:
  void Glyph(std::span<const FlatContour> contours) override { count += contours.size(); }
  void GlyphCurves(std::span<const CurveContour<DrawingPoint>> contours) override { count += contours.size(); }
  std::size_t count = 0;
};

// How the glyph engine hands on its contours.
enum class Handing { kWritten, kShapedFlat, kShapedCurves };

class FarPens : public OutlineGlyphTest, public ::testing::WithParamInterface<Handing> {
 protected:
  // Letters `code` at `pen` as the parameter hands contours on; returns how
  // many contours went to the sink or the shaping.
  std::size_t Letter(std::uint32_t code, PenPosition pen) {
    sink_.contours.clear();
    GlyphOutput output = Output();
    CountingShapes shapes;
    if (GetParam() != Handing::kWritten) output.shapes = &shapes;
    if (GetParam() == Handing::kShapedCurves) output.tolerance = 0.01L;
    OutlineGlyph(output, code, pen, OutlineSettings{});
    return sink_.contours.size() + shapes.count;
  }
};

// A pen so far out that doubles cannot hold the glyph's points apart (a
// huge letter spacing puts the second character there) would collapse its
// contours to nothing: an error, never a character silently left out.
TEST_P(FarPens, ThatCollapseTheGlyphAreAnError) {
  for (const double far : {1e300, -1e300, 1e25}) {
    EXPECT_THROW(Letter('O', {far, 0}), InvalidCoordinateError) << far;
    EXPECT_THROW(Letter('O', {0, far}), InvalidCoordinateError) << far;
  }
}

// Where doubles still hold the glyph, however coarsely, it is lettered; a
// contour of no area encloses nothing wherever it stands.
TEST_P(FarPens, ThatKeepTheGlyphLetterIt) {
  EXPECT_EQ(Letter('O', {1e9, -1e9}), 2u);
  EXPECT_EQ(Letter('O', {1e16, 0}), 2u);
  glyphs_.Glyph('-', OutlineContours().Contour(0, 0).Line({{100, 0}}).Contours(), 120);
  EXPECT_NO_THROW(Letter('-', {1e300, 0}));
}

INSTANTIATE_TEST_SUITE_P(Handings, FarPens,
                         ::testing::Values(Handing::kWritten, Handing::kShapedFlat, Handing::kShapedCurves),
                         [](const auto& tested) {
                           switch (tested.param) {
                             case Handing::kWritten: return "Written";
                             case Handing::kShapedFlat: return "ShapedFlat";
                             case Handing::kShapedCurves: return "ShapedCurves";
                           }
                           return "";
                         });

}  // namespace
}  // namespace hollowtype
