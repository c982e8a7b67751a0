#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dxf/dxf_group_writer.h"
#include "outline/fixture_glyphs.h"
#include "outline/glyph_transform.h"
#include "outline/outline_glyph.h"

namespace hollowtype {
namespace {

using test::FixtureGlyphs;
using test::OutlineBytes;

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CountingTarget final : public DrawingTarget {
 public:
  std::string ReadCurrentLayer() override { return "0"; }
  void ProbeIntelliCad() override { ++probes; }
  void InsertIntoDrawing(const std::filesystem::path&) override {}
  int probes = 0;
};

class OutlineGlyphTest : public ::testing::Test {
 protected:
  OutlineGlyphTest() {
    // A 100 x 100 square with a 50 x 50 hole.
    glyphs_.Glyph('O', OutlineBytes()
                           .Contour(0, 0).Line({{100, 0}, {100, 100}, {0, 100}})
                           .Contour(25, 25).Line({{25, 75}, {75, 75}, {75, 25}})
                           .Bytes(), 120);
  }
  GlyphOutput Output() { return GlyphOutput{glyphs_, dxf_, "Lettering", true, false, &target_, false, std::nullopt}; }
  FixtureGlyphs glyphs_;
  DxfLines dxf_;
  CountingTarget target_;
};

TEST(GlyphToDrawing, ScalesShearsAndMovesToThePen) {
  const DrawingPoint p = GlyphToDrawing({10, 20}, OutlineSettings{5, 2.0, 1.0, 0.5}, PenPosition{100, 0});
  EXPECT_EQ(p.x, 140.0L);
  EXPECT_EQ(p.y, 40.0L);
  const DrawingPoint q = GlyphToDrawing({10, 20}, OutlineSettings{5, -0.5, -3.0, 0.0}, PenPosition{1, 2});
  EXPECT_EQ(q.x, 16.0L);
  EXPECT_EQ(q.y, -8.0L);
}

TEST_F(OutlineGlyphTest, OneClosedPolylinePerContourOnTheRunsLayer) {
  GlyphOutput output = Output();
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  const std::string& text = dxf_.Text();
  EXPECT_EQ(Occurrences(text, "  0\r\nPOLYLINE\r\n  8\r\nLettering\r\n"), 2);
  EXPECT_EQ(Occurrences(text, "  0\r\nVERTEX\r\n  8\r\nLettering\r\n"), 8);
  EXPECT_EQ(Occurrences(text, "SEQEND"), 2);
  EXPECT_EQ(Occurrences(text, "LINE\r\n"), 2);  // only the two POLYLINE heads
}

TEST_F(OutlineGlyphTest, NothingWhileTheRunIsNotWritingButTheProbeStillRunsInDrawingMode) {
  GlyphOutput output = Output();
  output.writingDxf = false;
  output.drawingMode = true;
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  EXPECT_TRUE(dxf_.Text().empty());
  EXPECT_EQ(target_.probes, 1);
  EXPECT_TRUE(glyphs_.outlineQueries.empty());
}

TEST_F(OutlineGlyphTest, HatchLinesFollowThePolylinesAndLeaveTheHoleEmpty) {
  GlyphOutput output = Output();
  output.hatch = HatchInput{100.0, 20.0};  // N = 8: lines at y = -12, 8, 28, ..., 148
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  const std::string& text = dxf_.Text();
  const std::size_t lastSeqend = text.rfind("SEQEND");
  const std::size_t firstLine = text.find("  0\r\nLINE\r\n");
  ASSERT_NE(firstLine, std::string::npos);
  EXPECT_LT(lastSeqend, firstLine);
  // y = 8 and y = 88 cross the solid bands (one LINE each), y = 28, 48 and 68 the ring (two each).
  EXPECT_EQ(Occurrences(text, "  0\r\nLINE\r\n"), 8);
  EXPECT_NE(text.find(" 10\r\n0.000000\r\n 20\r\n28.000000\r\n 11\r\n25.000000\r\n 21\r\n28.000000\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 10\r\n75.000000\r\n 20\r\n28.000000\r\n 11\r\n100.000000\r\n 21\r\n28.000000\r\n"),
            std::string::npos);
}

TEST_F(OutlineGlyphTest, NoOutlineWithHatchingWritesOnlyTheLines) {
  GlyphOutput output = Output();
  output.noOutline = true;
  output.hatch = HatchInput{100.0, 20.0};
  OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{});
  EXPECT_EQ(Occurrences(dxf_.Text(), "POLYLINE"), 0);
  EXPECT_EQ(Occurrences(dxf_.Text(), "  0\r\nLINE\r\n"), 8);
}

TEST_F(OutlineGlyphTest, CoordinatesBeyondTheNumberRangeAreAnError) {
  GlyphOutput output = Output();
  EXPECT_THROW(OutlineGlyph(output, 'O', {0, 0}, OutlineSettings{5, std::numeric_limits<double>::infinity(), 1.0, 0}),
               InvalidCoordinateError);
}

}  // namespace
}  // namespace hollowtype
