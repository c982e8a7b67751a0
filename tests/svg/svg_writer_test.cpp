// The SVG writer: coordinates, bounds, layers, and what a real XML parser
// (and, where installed, a renderer) makes of the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svg/svg_lettering_writer.h"
#include "tools/recording_sink.h"
#include "tools/scratch_folder.h"
#include "tools/svg_reader.h"

namespace hollowtype {
namespace {

using test::ReadSvg;
using test::ReadSvgFile;
using test::StringSink;

class SvgWriterTest : public ::testing::Test {
 protected:
  // A 10 x 20 rectangle on layer "0" and one hatch piece across it.
  std::string Rectangle() {
    SvgLetteringWriter writer(out_);
    writer.BeginDrawing("$ACADVER");
    const std::vector<DrawingPoint> rectangle = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    writer.Contour("0", rectangle);
    const std::vector<HatchPiece> pieces = {{{0, 5.25}, {10, 5.25}}};
    writer.HatchPieces("0", pieces);
    writer.EndDrawing();
    return out_.text;
  }
  ReadSvg Parse(const std::string& text) {
    const auto file = folder_ / "out.svg";
    test::WriteFileBytes(file, text);
    return ReadSvgFile(file.string());
  }
  StringSink out_;
  test::ScratchFolder folder_;
};

TEST_F(SvgWriterTest, YIsNegatedWithSixDecimals) {
  const std::string svg = Rectangle();
  EXPECT_NE(svg.find("d=\"M0.000000,0.000000L10.000000,0.000000L10.000000,-20.000000L0.000000,-20.000000Z\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("d=\"M0.000000,-5.250000L10.000000,-5.250000\""), std::string::npos) << svg;
}

// The bounds (0..10 by -20..0 in SVG's axes) plus 2 % of the larger extent on
// every side; one drawing unit is one millimetre.
// Arcs are elliptical-arc commands of one radius; SVG's y points down, so a
// counter-clockwise arc of the drawing has sweep flag 0, and an arc of more
// than a half turn the large-arc flag. The bounds take in the arcs' extreme
// points.
TEST_F(SvgWriterTest, ArcsAreArcCommandsAndWidenTheBounds) {
  SvgLetteringWriter writer(out_);
  writer.BeginDrawing("$ACADVER");
  // A circle of radius 1 about the origin: below from (-1, 0) to (1, 0), then
  // above back to (-1, 0).
  writer.ArcContour("0", std::vector<ArcVertex>{{{-1, 0}, 1}, {{1, 0}, 1}});
  // Three quarters of a circle clockwise, then a straight piece.
  writer.ArcContour("0", std::vector<ArcVertex>{{{5, 0}, -2.414213562373095}, {{6, 1}, 0}});
  writer.EndDrawing();
  EXPECT_NE(out_.text.find("d=\"M-1.000000,0.000000A1.000000,1.000000 0 0,0 1.000000,0.000000"
                           "A1.000000,1.000000 0 0,0 -1.000000,0.000000Z\""),
            std::string::npos)
      << out_.text;
  EXPECT_NE(out_.text.find("d=\"M5.000000,0.000000A1.000000,1.000000 0 1,1 6.000000,-1.000000Z\""), std::string::npos)
      << out_.text;
  const ReadSvg svg = Parse(out_.text);
  ASSERT_EQ(svg.error, "");
  // x from -1 to 6; SVG's y from -2 (the clockwise arc reaches y = 2 of the
  // drawing) to 1.
  const double margin = 7 * 0.02;
  ASSERT_EQ(svg.viewBox.size(), 4u);
  EXPECT_NEAR(svg.viewBox[0], -1 - margin, 1e-6);
  EXPECT_NEAR(svg.viewBox[1], -2 - margin, 1e-6);
  EXPECT_NEAR(svg.viewBox[2], 7 + 2 * margin, 1e-6);
  EXPECT_NEAR(svg.viewBox[3], 3 + 2 * margin, 1e-6);
}

TEST_F(SvgWriterTest, ViewBoxIsTheBoundsWithAMarginInMillimetres) {
  const ReadSvg svg = Parse(Rectangle());
  ASSERT_EQ(svg.error, "");
  EXPECT_EQ(svg.viewBox, (std::vector<double>{-0.4, -20.4, 10.8, 20.8}));
  EXPECT_EQ(svg.width, "10.800000mm");
  EXPECT_EQ(svg.height, "20.800000mm");
}

TEST_F(SvgWriterTest, ContoursAreClosedUnfilledStrokedPathsAndHatchIsOnePathPerGlyph) {
  const ReadSvg svg = Parse(Rectangle());
  ASSERT_EQ(svg.groups.size(), 1u);
  ASSERT_EQ(svg.groups[0].paths.size(), 2u);
  const test::ReadSvgPath& contour = svg.groups[0].paths[0];
  EXPECT_EQ(contour.fill, "none");
  EXPECT_NE(contour.stroke, "None");
  EXPECT_TRUE(contour.closed);
  ASSERT_EQ(contour.subpaths.size(), 1u);
  EXPECT_EQ(contour.subpaths[0].size(), 4u);
  const test::ReadSvgPath& hatch = svg.groups[0].paths[1];
  EXPECT_FALSE(hatch.closed);
  EXPECT_EQ(hatch.subpaths.size(), 1u);
  EXPECT_NE(svg.rendered, "no");
}

// Layers become groups in the order they first appear; a name with the
// characters XML reserves survives the round trip through a real parser.
TEST_F(SvgWriterTest, LayersBecomeEscapedGroups) {
  SvgLetteringWriter writer(out_);
  writer.BeginDrawing("$ACADVER");
  const std::vector<DrawingPoint> triangle = {{0, 0}, {1, 0}, {0, 1}};
  writer.Contour("文字 <&> \"'", triangle);
  writer.Contour("0", triangle);
  writer.Contour("文字 <&> \"'", triangle);
  writer.EndDrawing();
  const ReadSvg svg = Parse(out_.text);
  ASSERT_EQ(svg.error, "");
  ASSERT_EQ(svg.groups.size(), 2u);
  EXPECT_EQ(svg.groups[0].id, "文字 <&> \"'");
  EXPECT_EQ(svg.groups[0].label, "文字 <&> \"'");
  EXPECT_TRUE(svg.groups[0].inkscapeLayer);
  EXPECT_EQ(svg.groups[0].paths.size(), 2u);
  EXPECT_EQ(svg.groups[1].id, "0");
}

TEST_F(SvgWriterTest, EmptyDrawingIsStillAValidDocument) {
  SvgLetteringWriter writer(out_);
  writer.BeginDrawing("$ACADVER");
  writer.EndDrawing();
  const ReadSvg svg = Parse(out_.text);
  ASSERT_EQ(svg.error, "");
  EXPECT_TRUE(svg.groups.empty());
  EXPECT_EQ(svg.viewBox, (std::vector<double>{0, 0, 1, 1}));
}

}  // namespace
}  // namespace hollowtype
