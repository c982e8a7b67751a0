// Create runs on the tiny test fonts, through the real glyph layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "create/create_boxes.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "fonts/glyph_canvas.h"
#include "fonts/test_fonts.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"
#include "outline/reference_glyph.h"
#include "tools/dxf_reader.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
namespace tf = test_fonts;

class AnswerPort final : public CreatePort {
 public:
  explicit AnswerPort(fs::path path) : path_(std::move(path)) {}
  std::optional<fs::path> AskSavePath(const std::u16string&) override { return path_; }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}

 private:
  fs::path path_;
};

class TestFontRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }

  test::ReadDxf Run(const char* family, std::u16string text, std::u16string height) {
    GlyphCanvas canvas(CanvasFont{family});
    NoDrawingTarget noCad;
    LetteringFiles files;
    CreateEnvironment env{canvas, [] { return fs::path("/nonexistent/tool.dxf"); }, noCad, files};
    AnswerPort port(file_);
    SessionState session;
    CreateBoxes boxes;
    boxes.dxfMode = true;
    boxes.text = std::move(text);
    boxes.heightText = std::move(height);
    RunCreate(ParseCreateBoxes(boxes, kOrdinaryRules), kOrdinaryRules, env, port, session);
    return test::ReadDxfFile(file_.string());
  }
  test::ScratchFolder folder_;
  fs::path file_ = folder_ / "out.dxf";
};

double Top(const test::ReadEntity& e) {
  double top = -1e300;
  for (const auto& p : e.points) top = std::max(top, p.y);
  return top;
}

TEST_F(TestFontRun, LineOnlyAIsExactlyTheTypedHeightAndBlanksAdvance) {
  const auto dxf = Run(tf::kLinesFamily, u"A A", u"70");  // scale 70 / 140 = 0.5
  ASSERT_EQ(dxf.entities.size(), 4u);                     // outer and hole of each "A"
  EXPECT_EQ(Top(dxf.entities[0]), 70.0);
  EXPECT_EQ(dxf.entities[0].points[0].x, 0.0);
  EXPECT_EQ(dxf.entities[2].points[0].x, (tf::kAAdvance + tf::kSpaceAdvance) * 0.5);
}

TEST_F(TestFontRun, CubicOutlinesAreDrawnWhole) {
  const auto dxf = Run(tf::kCubicFamily, u"AO", u"150");  // scale 1
  ASSERT_EQ(dxf.entities.size(), 4u);
  EXPECT_EQ(Top(dxf.entities[0]), 150.0);
  // Each contour of "O" is four cubic pieces of 5 samples: 20 vertices.
  EXPECT_EQ(dxf.entities[2].points.size(), 20u);
  EXPECT_EQ(dxf.entities[3].points.size(), 20u);
}

TEST_F(TestFontRun, ZeroAdvanceCharacterMovesByTheWidthOfA) {
  const auto dxf = Run(tf::kLinesFamily, u"\u0301A", u"140");  // scale 1
  ASSERT_EQ(dxf.entities.size(), 3u);
  EXPECT_EQ(dxf.entities[1].points[0].x, static_cast<double>(tf::kAAdvance));
}

TEST_F(TestFontRun, FontWhoseAIsBelowTheBaselineIsRefused) {
  EXPECT_THROW(Run(tf::kBelowFamily, u"A", u"10"), ReferenceGlyphError);
  EXPECT_FALSE(fs::exists(file_));
}

// Characters the Latin-only font lacks come from the font fontconfig picks for
// them (an IPA font here, from the set-up's packages): all six characters are
// drawn, each glyph exactly as its own font gives it at the 200-pixel cell,
// placed by its own advance; the height stays that of the chosen font's "A".
TEST_F(TestFontRun, MissingCharactersAreDrawnFromTheFallbackFontByTheirAdvances) {
  const std::u16string text = u"日本語 ABC";
  const double scale = 0.5;  // 70 / the 140 of the chosen font's "A"
  const auto dxf = Run(tf::kLinesFamily, text, u"70");

  GlyphCanvas lines(CanvasFont{tf::kLinesFamily});
  std::vector<test::ReadEntity> expected;
  double penX = 0;
  int fromFallback = 0;
  std::pair<std::size_t, std::size_t> entitiesOfA;  // [first, end) in `expected`
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t code = text[i];
    GlyphRecord glyph;
    lines.LoadGlyph(code, glyph);
    const bool fallback = glyph.origin == GlyphOrigin::kFallbackFont;
    EXPECT_EQ(fallback, code >= 0x3000) << i;
    // The glyph as the fallback font itself gives it, through a canvas of its own.
    GlyphCanvas own(CanvasFont{.faceName = fallback ? std::string(glyph.fallbackFamily) : tf::kLinesFamily});
    if (fallback) {
      ++fromFallback;
      EXPECT_NE(glyph.fallbackFamily, tf::kLinesFamily);
      EXPECT_EQ(glyph.advance, own.CharWidth(code)) << i;
      EXPECT_GT(glyph.advance, 0) << i;
    }
    if (code == u'A') entitiesOfA.first = expected.size();
    if (code != u' ') {
      for (const auto& contour : ReadFlattenedContours(own, code, 5)) {
        test::ReadEntity entity;
        for (const GlyphPoint& p : contour) {
          const DrawingPoint d = GlyphToDrawing(p, OutlineSettings{5, scale, 1, 0}, PenPosition{penX, 0});
          entity.points.push_back({static_cast<double>(d.x), static_cast<double>(d.y)});
        }
        expected.push_back(entity);
      }
    }
    if (code == u'A') entitiesOfA.second = expected.size();
    penX += glyph.advance * scale;
  }
  EXPECT_EQ(fromFallback, 3);

  ASSERT_EQ(dxf.entities.size(), expected.size());
  for (std::size_t e = 0; e < expected.size(); ++e) {
    ASSERT_EQ(dxf.entities[e].points.size(), expected[e].points.size()) << "entity " << e;
    for (std::size_t v = 0; v < expected[e].points.size(); ++v) {
      EXPECT_NEAR(dxf.entities[e].points[v].x, expected[e].points[v].x, 1e-6) << "entity " << e << " vertex " << v;
      EXPECT_NEAR(dxf.entities[e].points[v].y, expected[e].points[v].y, 1e-6) << "entity " << e << " vertex " << v;
    }
  }
  // The chosen font's "A" tops out at the typed height.
  ASSERT_GE(entitiesOfA.second, entitiesOfA.first + 1);
  for (std::size_t e = entitiesOfA.first; e < entitiesOfA.second; ++e) EXPECT_LE(Top(dxf.entities[e]), 70.0);
  EXPECT_EQ(Top(dxf.entities[entitiesOfA.first]), 70.0);
}

// A glyph FreeType cannot load fails the whole run: nothing is written and
// the file already at the path keeps its bytes.
TEST_F(TestFontRun, DamagedGlyphFailsTheRunAndKeepsTheOldFile) {
  test::WriteFileBytes(file_, "old lettering");
  EXPECT_THROW(Run(tf::kDamagedFamily, u"LOL", u"10"), GlyphLoadError);
  EXPECT_EQ(test::ReadFileBytes(file_), "old lettering");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

// A font without "A" takes the height from its default glyph (130 units
// high), not from another font's "A": "L", 140 units high, comes out at
// 140 * 65 / 130.
TEST_F(TestFontRun, FontWithoutATakesTheHeightFromItsDefaultGlyph) {
  const auto dxf = Run(tf::kSupplementFamily, u"L", u"65");
  ASSERT_EQ(dxf.entities.size(), 1u);
  EXPECT_EQ(Top(dxf.entities[0]), tf::kSupplementLTop * 65.0 / tf::kSupplementNotdefTop);
}

// Without a character map every character is the default glyph, the
// reference height included: two boxes 120 units high at the height 60.
TEST_F(TestFontRun, FontWithoutCharacterMapDrawsTheDefaultGlyphForEveryCharacter) {
  const auto dxf = Run(tf::kNoCmapFamily, u"A日", u"60");
  ASSERT_EQ(dxf.entities.size(), 4u);  // outer and hole of each box
  EXPECT_EQ(Top(dxf.entities[0]), 60.0);
  EXPECT_EQ(dxf.entities[0].points[0].x, 10 * 0.5);
  EXPECT_EQ(dxf.entities[2].points[0].x, (tf::kNotdefAdvance + 10) * 0.5);
}

TEST_F(TestFontRun, SelfTouchingContourKeepsTheTouchingPointOnce) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  const auto contours = ReadFlattenedContours(canvas, tf::kFigureEight, 5);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0].size(), 5u);  // (50,70) (10,140) (90,140) (90,0) (10,0)
}

TEST_F(TestFontRun, ReferenceHeightDoesNotDependOnScaleOrPen) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  for (const OutlineSettings& s : {OutlineSettings{5, 1, 1, 0}, OutlineSettings{5, -3, 0.2, 4}}) {
    EXPECT_EQ(MeasureReferenceGlyph(canvas, 'A', {500, -7}, s), tf::kLinesATop);
  }
}

}  // namespace
}  // namespace hollowtype
