// What the glyph canvas draws when the chosen font lacks a character or
// cannot give it: fallback fonts at their own cell scale, the default glyph,
// where each glyph came from, and damaged glyphs reported as errors. On the
// test fonts (tests/fonts); characters only a test font has keep the system's
// fonts out of the answers.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "expected_outline.h"
#include "fonts/glyph_canvas.h"
#include "fonts/test_fonts.h"
#include "outline/reference_glyph.h"

namespace hollowtype {

// Readable origins in failure messages (found by argument-dependent lookup).
static void PrintTo(GlyphOrigin origin, std::ostream* os) {
  switch (origin) {
    case GlyphOrigin::kChosenFont: *os << "chosen font"; return;
    case GlyphOrigin::kFallbackFont: *os << "fallback font"; return;
    case GlyphOrigin::kDefaultGlyph: *os << "default glyph"; return;
  }
}

namespace {

namespace tf = test_fonts;

std::string Hex(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}
using test::Contour;
using test::Curves;
using test::CurvesOf;
using test::Line;
using test::Pt;

const Curves& LinesNotdef() {
  static const Curves notdef = CurvesOf({
      {{10, 0}, {Line({{10, 120}, {110, 120}, {110, 0}})}},
      {{30, 20}, {Line({{90, 20}, {90, 100}, {30, 100}})}},
  });
  return notdef;
}

// U+100041 of HT Test Supplement in glyph units: 1000 font units span its
// cell, so (100,0) (100,500) (300,700) (600,500) (600,0) become these.
const Curves& SupplementPrivate() {
  static const Curves glyph = CurvesOf({
      {{20, 0}, {Line({{20, 100}, {60, 140}, {120, 100}, {120, 0}})}},
  });
  return glyph;
}

CanvasFont Font(const char* family, bool fallback = true) {
  return CanvasFont{.faceName = family, .fallback = fallback};
}

struct Loaded {
  Curves contours;
  int advance = 0;
  GlyphOrigin origin = GlyphOrigin::kChosenFont;
  std::string fallbackFamily;
};

Loaded Load(GlyphCanvas& canvas, char32_t code) {
  GlyphRecord glyph;
  canvas.LoadGlyph(code, glyph);
  EXPECT_TRUE(glyph.hasOutline);
  return {glyph.contours, glyph.advance, glyph.origin, std::string(glyph.fallbackFamily)};
}

class GlyphFallbackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }
};

// The chosen font lacks U+100041; the only font that has it stands in, scaled
// by its own cell span (five font units to the glyph unit, not the chosen
// font's one) and with its own advance.
TEST_F(GlyphFallbackTest, MissingCharacterComesFromTheFontThatHasItAtItsOwnScale) {
  GlyphCanvas canvas(Font(tf::kLinesFamily));
  const Loaded glyph = Load(canvas, tf::kSupplementPrivate);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kFallbackFont);
  EXPECT_EQ(glyph.fallbackFamily, tf::kSupplementFamily);
  EXPECT_EQ(glyph.contours, SupplementPrivate());
  EXPECT_EQ(glyph.advance, tf::kSupplementPrivateAdvance);
}

TEST_F(GlyphFallbackTest, FallbackOffGivesTheDefaultGlyph) {
  GlyphCanvas canvas(Font(tf::kLinesFamily, false));
  const Loaded glyph = Load(canvas, tf::kSupplementPrivate);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kDefaultGlyph);
  EXPECT_EQ(glyph.fallbackFamily, "");
  EXPECT_EQ(glyph.contours, LinesNotdef());
  EXPECT_EQ(glyph.advance, tf::kNotdefAdvance);
}

// The glyph the chosen font has, then a fallback glyph, then the chosen
// font's again into the same record: the origin and family follow each load.
TEST_F(GlyphFallbackTest, OriginFollowsEveryLoadIntoAReusedRecord) {
  GlyphCanvas canvas(Font(tf::kLinesFamily));
  GlyphRecord glyph;
  canvas.LoadGlyph(tf::kA, glyph);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kChosenFont);
  canvas.LoadGlyph(tf::kSupplementPrivate, glyph);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kFallbackFont);
  EXPECT_EQ(glyph.fallbackFamily, tf::kSupplementFamily);
  canvas.LoadGlyph(tf::kLineOnly, glyph);
  EXPECT_EQ(glyph.origin, GlyphOrigin::kChosenFont);
  EXPECT_EQ(glyph.fallbackFamily, "");
  EXPECT_EQ(glyph.advance, tf::kLineOnlyAdvance);
}

// HT Test Supplement maps a control character and an unassigned code point;
// no font may stand in for them, so the chosen font's default glyph is drawn.
// Nor for a lone surrogate. The supplement font itself draws its own glyphs.
TEST_F(GlyphFallbackTest, ControlAndUnassignedCodesGetNoFallback) {
  GlyphCanvas lines(Font(tf::kLinesFamily));
  GlyphCanvas supplement(Font(tf::kSupplementFamily));
  for (char32_t code : {tf::kSupplementControl, tf::kSupplementUnassigned}) {
    const Loaded glyph = Load(lines, code);
    EXPECT_EQ(glyph.origin, GlyphOrigin::kDefaultGlyph) << Hex(code);
    EXPECT_EQ(glyph.contours, LinesNotdef()) << Hex(code);
    EXPECT_EQ(Load(supplement, code).origin, GlyphOrigin::kChosenFont) << Hex(code);
  }
  EXPECT_EQ(Load(lines, 0xD83D).origin, GlyphOrigin::kDefaultGlyph);
}

// Bold italic asked of a family without either: the fallback glyph is
// emboldened and sheared as that font's own bold italic would be.
TEST_F(GlyphFallbackTest, SyntheticStylesApplyToFallbackGlyphs) {
  GlyphCanvas lines(CanvasFont{tf::kLinesFamily, true, true});
  GlyphCanvas supplement(CanvasFont{tf::kSupplementFamily, true, true});
  const Loaded fallback = Load(lines, tf::kSupplementPrivate);
  const Loaded own = Load(supplement, tf::kSupplementPrivate);
  EXPECT_EQ(fallback.origin, GlyphOrigin::kFallbackFont);
  EXPECT_EQ(fallback.contours, own.contours);
  EXPECT_EQ(fallback.advance, own.advance);
  EXPECT_NE(fallback.contours, SupplementPrivate());
  EXPECT_GT(fallback.advance, tf::kSupplementPrivateAdvance);
}

// The reference "A" is the chosen font's: without one, its default glyph,
// even though another font would draw an "A" in the text.
TEST_F(GlyphFallbackTest, FontWithoutAMeasuresItsDefaultGlyph) {
  GlyphCanvas canvas(Font(tf::kSupplementFamily));
  GlyphRecord own;
  canvas.LoadChosenFontGlyph(tf::kA, own);
  EXPECT_EQ(own.origin, GlyphOrigin::kDefaultGlyph);
  EXPECT_EQ(MeasureReferenceGlyph(canvas, tf::kA, {}, OutlineSettings{}), tf::kSupplementNotdefTop);
  GlyphRecord drawn;
  canvas.LoadGlyph(tf::kA, drawn);
  EXPECT_EQ(drawn.origin, GlyphOrigin::kFallbackFont);
  EXPECT_FALSE(drawn.fallbackFamily.empty());
}

// Without a character map no character reaches a glyph of the font, and no
// other font stands in: every character is the default glyph.
TEST_F(GlyphFallbackTest, FaceWithoutCharacterMapGivesTheDefaultGlyphForEverything) {
  GlyphCanvas canvas(Font(tf::kNoCmapFamily));
  EXPECT_FALSE(canvas.HasCharacterMap());
  for (char32_t code : {U'A', U'L', U'Z', U'日', tf::kSupplementPrivate}) {
    const Loaded glyph = Load(canvas, code);
    EXPECT_EQ(glyph.origin, GlyphOrigin::kDefaultGlyph) << Hex(code);
    EXPECT_EQ(glyph.contours, LinesNotdef()) << Hex(code);
  }
  EXPECT_EQ(MeasureReferenceGlyph(canvas, tf::kA, {}, OutlineSettings{}), tf::kNotdefTop);
  GlyphCanvas lines(Font(tf::kLinesFamily));
  EXPECT_TRUE(lines.HasCharacterMap());
}

// The error loading `code` fails with; fails the test when the glyph loads.
std::optional<GlyphLoadError> LoadFailure(GlyphCanvas& canvas, char32_t code) {
  GlyphRecord glyph;
  try {
    canvas.LoadGlyph(code, glyph);
  } catch (const GlyphLoadError& error) {
    return error;
  }
  ADD_FAILURE() << Hex(code) << " loaded although its glyph is damaged";
  return std::nullopt;
}

// FreeType cannot load the damaged "O" (error 20): the load fails naming the
// character and the font, and the font's other glyphs still load.
TEST_F(GlyphFallbackTest, DamagedGlyphFailsNamingTheCharacterAndTheFont) {
  GlyphCanvas canvas(Font(tf::kDamagedFamily));
  const std::optional<GlyphLoadError> error = LoadFailure(canvas, tf::kDamagedGlyph);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Code(), tf::kDamagedGlyph);
  EXPECT_EQ(error->Family(), tf::kDamagedFamily);
  EXPECT_EQ(error->File().filename(), tf::kDamagedFile);
  const std::string message = error->what();
  EXPECT_NE(message.find("「O」(U+004F)"), std::string::npos) << message;
  EXPECT_NE(message.find(tf::kDamagedFamily), std::string::npos) << message;
  EXPECT_NE(message.find(tf::kDamagedFile), std::string::npos) << message;
  GlyphRecord glyph;
  EXPECT_THROW(canvas.LoadChosenFontGlyph(tf::kDamagedGlyph, glyph), GlyphLoadError);

  const Loaded a = Load(canvas, tf::kA);
  EXPECT_EQ(a.origin, GlyphOrigin::kChosenFont);
  EXPECT_EQ(a.advance, tf::kAAdvance);
  EXPECT_EQ(a.contours.size(), 2u);
}

// A damaged glyph in the font that stands in: the message names that font
// and the chosen one that lacks the character.
TEST_F(GlyphFallbackTest, DamagedFallbackGlyphNamesBothFonts) {
  GlyphCanvas canvas(Font(tf::kLinesFamily));
  const std::optional<GlyphLoadError> error = LoadFailure(canvas, tf::kDamagedPrivate);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Family(), tf::kDamagedFamily);
  const std::string message = error->what();
  EXPECT_NE(message.find("U+100042"), std::string::npos) << message;
  EXPECT_NE(message.find(tf::kLinesFamily), std::string::npos) << message;
  EXPECT_NE(message.find(tf::kDamagedFile), std::string::npos) << message;
}

}  // namespace
}  // namespace hollowtype
