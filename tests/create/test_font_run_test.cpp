// Create runs on the tiny test fonts, through the real glyph layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fonts/test_fonts.h"
#include "create/create_boxes.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "outline/glyph_walk.h"
#include "outline/reference_glyph.h"
#include "platform/glyph_canvas.h"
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
  ASSERT_EQ(dxf.entities.size(), 4u);                      // outer and hole of each "A"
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

TEST_F(TestFontRun, SelfTouchingContourKeepsTheTouchingPointOnce) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  const auto contours = ReadFlattenedContours(canvas, tf::kFigureEight, 5);
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0].size(), 5u);  // (50,70) (10,140) (90,140) (90,0) (10,0)
}

TEST_F(TestFontRun, ReferenceHeightDoesNotDependOnScaleOrPen) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  for (const OutlineSettings& s : {OutlineSettings{5, 1, 1, 0}, OutlineSettings{5, -3, 0.2, 4}}) {
    EXPECT_EQ(MeasureReferenceGlyph(canvas, true, 'A', {500, -7}, s), tf::kLinesATop);
  }
}

}  // namespace
}  // namespace hollowtype
