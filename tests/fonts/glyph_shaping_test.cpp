// The glyph canvas shaping text with HarfBuzz on the test fonts: positions
// as HarfBuzz's own hb-shape gives them for the same face, vertical forms and
// metrics, a column's em for fonts without vertical metrics, sideways glyphs
// turned exactly, and the faces that stand in for missing characters.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_outline.h"
#include "fonts/glyph_canvas.h"
#include "fonts/test_fonts.h"
#include "tools/run_command.h"

namespace hollowtype {
namespace {

namespace tf = test_fonts;

// In every test font here a font unit is a glyph unit, so the canvas's
// positions are HarfBuzz's numbers.
struct Position {
  std::uint32_t glyph = 0;
  std::size_t cluster = 0;
  double dx = 0, dy = 0, ax = 0, ay = 0;
  bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << p.glyph << "=" << p.cluster << "@" << p.dx << "," << p.dy << "+" << p.ax << "," << p.ay;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

// What hb-shape gives for `text` in the font file, with the language the
// canvas shapes in.
std::vector<Position> HbShape(const char* file, std::u32string_view text, bool vertical) {
  const std::string font = (std::filesystem::path(HOLLOWTYPE_TEST_FONT_DIR) / file).string();
  const test::CommandResult result = test::RunCommand("hb-shape --language=ja --no-glyph-names --output-format=json " +
                                                      std::string(vertical ? "--direction=ttb " : "") +
                                                      test::ShellQuote(font) + " " + test::ShellQuote(Utf8(text)));
  EXPECT_EQ(result.status, 0) << result.output;
  std::vector<Position> positions;
  for (std::size_t at = result.output.find("{\"g\":"); at != std::string::npos;
       at = result.output.find("{\"g\":", at + 1)) {
    unsigned g = 0, cl = 0;
    int dx = 0, dy = 0, ax = 0, ay = 0;
    EXPECT_EQ(std::sscanf(result.output.c_str() + at, "{\"g\":%u,\"cl\":%u,\"dx\":%d,\"dy\":%d,\"ax\":%d,\"ay\":%d", &g,
                          &cl, &dx, &dy, &ax, &ay),
              6)
        << result.output;
    positions.push_back({g, cl, double(dx), double(dy), double(ax), double(ay)});
  }
  return positions;
}

std::vector<Position> Positions(const std::vector<ShapedGlyph>& glyphs) {
  std::vector<Position> positions;
  for (const ShapedGlyph& g : glyphs) {
    positions.push_back({g.index, g.character, g.xOffset, g.yOffset, g.xAdvance, g.yAdvance});
  }
  return positions;
}

class GlyphShaping : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }

  static std::vector<ShapedGlyph> Shaped(const char* family, std::u32string_view text, TextDirection direction,
                                         bool kerning = true) {
    GlyphCanvas canvas(CanvasFont{family});
    std::vector<ShapedGlyph> glyphs;
    canvas.Shape(text, direction, kerning, glyphs);
    return glyphs;
  }
};

TEST_F(GlyphShaping, KerningLigaturesAndMarksStandWhereHarfBuzzPutsThem) {
  struct Case {
    const char* family;
    const char* file;
    std::u32string text;
  };
  const Case cases[] = {
      {tf::kTypesetFamily, tf::kTypesetFile, U"AVA"},             // GPOS kerning
      {tf::kKernTableFamily, tf::kKernTableFile, U"AVA"},         // the older kern table
      {tf::kTypesetFamily, tf::kTypesetFile, U"fif"},             // a ligature
      {tf::kTypesetFamily, tf::kTypesetFile, U"A\u0301V"},        // a mark on its base
      {tf::kTypesetFamily, tf::kTypesetFile, U"L \u56FD\u3002"},  // a script change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (" " + Utf8(c.text)));
    EXPECT_EQ(Positions(Shaped(c.family, c.text, TextDirection::kHorizontal)), HbShape(c.file, c.text, false));
  }
  const std::vector<ShapedGlyph> kerned = Shaped(tf::kTypesetFamily, U"AV", TextDirection::kHorizontal);
  EXPECT_EQ(kerned.at(0).xAdvance, tf::kAAdvance + tf::kTypesetKerning);
}

TEST_F(GlyphShaping, AColumnTakesTheVerticalFormsAndMetricsAsHarfBuzzDoes) {
  const std::u32string column = U"\u30FC\u3002\u56FD";
  const std::vector<ShapedGlyph> glyphs = Shaped(tf::kTypesetFamily, column, TextDirection::kVerticalUpright);
  EXPECT_EQ(Positions(glyphs), HbShape(tf::kTypesetFile, column, true));
  GlyphCanvas canvas(CanvasFont{tf::kTypesetFamily});
  GlyphRecord bar;
  canvas.LoadShapedGlyph(glyphs.at(0), bar);  // ー's vertical form: an upright bar
  EXPECT_EQ(bar.contours.at(0).start, (GlyphPoint{90, -10}));
}

TEST_F(GlyphShaping, WithoutVerticalMetricsEachGlyphTakesAnEmCentredOnTheColumn) {
  const std::vector<ShapedGlyph> glyphs =
      Shaped(tf::kKernTableFamily, U"\u56FDA", TextDirection::kVerticalUpright, false);
  // The em's middle (100 below its top) on the middle between ascender and descender (60).
  EXPECT_EQ(Positions(glyphs), (std::vector<Position>{{5, 0, -100, -160, 0, -200}, {2, 1, -80, -160, 0, -200}}));
}

TEST_F(GlyphShaping, SidewaysGlyphsRunDownTheColumnTurnedAboutTheirFoot) {
  const std::vector<ShapedGlyph> glyphs = Shaped(tf::kTypesetFamily, U"AV", TextDirection::kVerticalSideways);
  // The kerned line's advances run down; the middle (60) lies on the axis;
  // each glyph is moved down by its own advance (160) to stand on its origin.
  EXPECT_EQ(Positions(glyphs), (std::vector<Position>{{2, 0, -tf::kTypesetMiddle, -160, 0, -130},
                                                      {3, 1, -tf::kTypesetMiddle, -160, 0, -160}}));
  GlyphCanvas canvas(CanvasFont{tf::kTypesetFamily});
  GlyphRecord turned;
  canvas.LoadShapedGlyph(glyphs.at(0), turned);
  // "A" (0,0) (70,140) (90,140) (160,0) ... becomes (y, 160 - x).
  const std::vector<CurveContour<GlyphPoint>>& contours = turned.contours;
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0].start, (GlyphPoint{0, 160}));
  EXPECT_EQ(contours[0].pieces.at(0).end, (GlyphPoint{140, 90}));
  EXPECT_EQ(contours[0].pieces.at(2).end, (GlyphPoint{0, 0}));
}

TEST_F(GlyphShaping, CharactersTheFontLacksAreShapedWithTheFontThatDrawsThem) {
  GlyphCanvas canvas(CanvasFont{tf::kTypesetFamily});
  std::vector<ShapedGlyph> glyphs;
  canvas.Shape(U"A\U00100041A", TextDirection::kHorizontal, true, glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].font, glyphs[2].font);
  EXPECT_NE(glyphs[1].font, glyphs[0].font);
  EXPECT_EQ(glyphs[1].character, 1u);
  EXPECT_EQ(glyphs[1].xAdvance, tf::kSupplementPrivateAdvance);  // at the fallback font's own cell scale
  GlyphRecord glyph;
  canvas.LoadShapedGlyph(glyphs[1], glyph);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kFallbackFont);
  EXPECT_EQ(glyph.fallbackFamily, tf::kSupplementFamily);
  canvas.LoadShapedGlyph(glyphs[2], glyph);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kChosenFont);
}

TEST_F(GlyphShaping, SyntheticBoldWidensEveryAdvanceAsItWidensTheGlyphs) {
  GlyphCanvas canvas(CanvasFont{tf::kTypesetFamily, true, false});
  std::vector<ShapedGlyph> glyphs;
  canvas.Shape(U"A\u0301", TextDirection::kHorizontal, true, glyphs);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NEAR(glyphs[0].xAdvance, tf::kAAdvance + 200.0 / 24, 1.0 / 64);  // emboldening by em / 24
  EXPECT_EQ(glyphs[1].xAdvance, 0);                                       // the mark stays without advance
}

TEST_F(GlyphShaping, TheEmInGlyphUnitsFollowsTheCellScale) {
  EXPECT_EQ(GlyphCanvas(CanvasFont{tf::kTypesetFamily}).EmSize(), 200);
  EXPECT_EQ(GlyphCanvas(CanvasFont{tf::kSupplementFamily}).EmSize(), 200);  // em 1000, five units a pixel
  EXPECT_EQ(GlyphCanvas(CanvasFont{tf::kNoOs2Family}).EmSize(), 160);       // em 200 at 0.8
}

}  // namespace
}  // namespace hollowtype
