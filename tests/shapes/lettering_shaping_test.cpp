#include "shapes/lettering_shaping.h"

#include <gtest/gtest.h>

#include "shapes/shape_measures.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

using test::RecordingSink;
using test::Rectangle;

ShapeOptions Shape(std::optional<double> tolerance, bool arcs, bool merge, std::optional<double> offset) {
  ShapeOptions shape;
  shape.tolerance = tolerance;
  shape.arcs = arcs;
  shape.merge = merge;
  shape.offset = offset;
  return shape;
}

TEST(NeedsShaping, OnlyTheCuttersOptionsOrAnAngledHatch) {
  const HatchInput flat{200, 2, 0, false};
  EXPECT_FALSE(NeedsShaping(ShapeOptions(), std::nullopt));
  EXPECT_FALSE(NeedsShaping(ShapeOptions(), flat));
  EXPECT_TRUE(NeedsShaping(ShapeOptions(), HatchInput{200, 2, 30, false}));
  EXPECT_TRUE(NeedsShaping(ShapeOptions(), HatchInput{200, 2, 0, true}));
  EXPECT_TRUE(NeedsShaping(Shape(0.1, false, false, std::nullopt), std::nullopt));
  EXPECT_TRUE(NeedsShaping(Shape(std::nullopt, true, false, std::nullopt), std::nullopt));
  EXPECT_TRUE(NeedsShaping(Shape(std::nullopt, false, true, std::nullopt), std::nullopt));
  EXPECT_TRUE(NeedsShaping(Shape(std::nullopt, false, false, 0.5), std::nullopt));
}

TEST(LetteringShaper, GlyphsAreWrittenAsTheyComeUnlessMerged) {
  RecordingSink sink;
  LetteringShaper shaper(Shape(0.1, false, false, std::nullopt), std::nullopt, false, sink, "L");
  shaper.Glyph(std::vector<FlatContour>{Rectangle(0, 0, 10, 10)});
  EXPECT_EQ(sink.contours.size(), 1u);
  shaper.Finish();
  EXPECT_EQ(sink.contours.size(), 1u);
  EXPECT_EQ(sink.contours[0].layer, "L");
}

TEST(LetteringShaper, MergedGlyphsAreOneOutlineHatchedWithinIt) {
  RecordingSink sink;
  LetteringShaper shaper(Shape(std::nullopt, false, true, std::nullopt), HatchInput{10, 1, 45, true}, false, sink, "0");
  shaper.Glyph(std::vector<FlatContour>{Rectangle(0, 0, 10, 10)});
  shaper.Glyph(std::vector<FlatContour>{Rectangle(5, 0, 15, 10), test::Flat({{1, 1}, {1, 1}})});
  EXPECT_TRUE(sink.contours.empty());
  shaper.Finish();
  ASSERT_EQ(sink.contours.size(), 1u);
  const std::vector<HatchPiece> pieces = sink.AllPieces();
  ASSERT_FALSE(pieces.empty());
  long double length = 0;
  for (const HatchPiece& p : pieces) {
    for (const DrawingPoint& end : {p.from, p.to}) {
      EXPECT_GE(end.x, -1e-9L);
      EXPECT_LE(end.x, 15 + 1e-9L);
      EXPECT_GE(end.y, -1e-9L);
      EXPECT_LE(end.y, 10 + 1e-9L);
    }
    length += std::hypot(p.to.x - p.from.x, p.to.y - p.from.y);
  }
  // Two families one unit apart cover the 150 square units twice.
  EXPECT_NEAR(static_cast<double>(length), 300, 6);
}

TEST(LetteringShaper, OffsetThatLeavesNothingFailsAndWritesNothing) {
  RecordingSink sink;
  LetteringShaper shaper(Shape(std::nullopt, false, false, -6), std::nullopt, false, sink, "0");
  shaper.Glyph(std::vector<FlatContour>{Rectangle(0, 0, 10, 10)});
  EXPECT_THROW(shaper.Finish(), EmptyOffsetError);
  EXPECT_TRUE(sink.calls.empty());
}

TEST(LetteringShaper, ArcsAndNoOutline) {
  RecordingSink arcs;
  LetteringShaper fitted(Shape(std::nullopt, true, false, std::nullopt), std::nullopt, false, arcs, "0");
  fitted.Glyph(std::vector<FlatContour>{test::Circle(0, 0, 5, 400)});
  ASSERT_EQ(arcs.arcContours.size(), 1u);
  EXPECT_TRUE(arcs.contours.empty());
  RecordingSink hatchOnly;
  LetteringShaper hatched(Shape(0.1, false, false, std::nullopt), HatchInput{10, 1, 0, false}, true, hatchOnly, "0");
  hatched.Glyph(std::vector<FlatContour>{Rectangle(0, 0, 10, 10)});
  EXPECT_TRUE(hatchOnly.contours.empty());
  EXPECT_FALSE(hatchOnly.AllPieces().empty());
}

}  // namespace
}  // namespace hollowtype
