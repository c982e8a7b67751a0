// MTEXT entities converted: placed as ezdxf sets their lines, each inline
// code carried into the lettering, columns left and listed.

#include <gtest/gtest.h>

#include <cmath>

#include "convert/conversion_fixtures.h"
#include "convert/text_conversion.h"
#include "drawing/drawing_file.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

constexpr double kHeight = 2.5;  // of the MTEXTs of ezdxf_mtext.py

struct PlacementCase {
  const char* name;
  double tallest;  // of the first line, in heights
  char row;        // of the attachment: 't'op, 'm'iddle, 'b'ottom
  char column;     // 'l'eft, 'c'entre, 'r'ight
};

class MTextPlacement : public ::testing::TestWithParam<PlacementCase> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::ScratchFolder;
    const fs::path before = folder_->Path() / "mtext.dxf", after = folder_->Path() / "converted.dxf";
    if (!test::MakeMTextDrawing(before)) return;
    Drawing drawing = ReadDrawingFile(before);
    GlyphCanvases glyphs;
    const ConversionReport report = ConvertTexts(drawing, {}, {}, glyphs);
    if (report.mtextConverted != 9) return;
    test::WriteFileBytes(after, drawing.Bytes());
    facts_ = new test::ConversionFacts(test::CompareMText(before, after));
  }
  static void TearDownTestSuite() {
    delete facts_;
    delete folder_;
  }

  static test::ScratchFolder* folder_;
  static test::ConversionFacts* facts_;
};

test::ScratchFolder* MTextPlacement::folder_ = nullptr;
test::ConversionFacts* MTextPlacement::facts_ = nullptr;

// The lettering of "HEX" lines (no descenders): the top of its capitals at
// the first line's height above the first baseline, where ezdxf sets it; its
// block at the insertion point by the attachment; the first line starting
// where ezdxf starts it, but for the side bearing of "H" (an eighth of the
// height in Liberation Sans). ezdxf measures its own font, so widths are
// compared only through the attachment.
TEST_P(MTextPlacement, StandsWhereEzdxfSetsItsLines) {
  ASSERT_NE(facts_, nullptr) << "ezdxf could not make or read the MTEXT drawing, or the conversion failed";
  const std::vector<double> n = test::Numbers(facts_->at(GetParam().name));
  ASSERT_EQ(n.size(), 6u);
  const double startX = n[0], baseline = n[1], minX = n[2], minY = n[3], maxX = n[4], maxY = n[5];
  const double tolerance = 0.1 * kHeight;
  EXPECT_NEAR(maxY - GetParam().tallest * kHeight, baseline, tolerance);
  switch (GetParam().row) {
    case 't': EXPECT_NEAR(maxY, 0, tolerance); break;
    case 'm': EXPECT_NEAR((minY + maxY) / 2, 0, tolerance); break;
    default: EXPECT_NEAR(minY, 0, tolerance); break;
  }
  switch (GetParam().column) {
    case 'l':
      EXPECT_NEAR(minX, startX, 0.15 * kHeight);
      EXPECT_GE(minX, 0);
      break;
    case 'c': EXPECT_NEAR((minX + maxX) / 2, 0, tolerance); break;
    default: EXPECT_NEAR(maxX, 0, tolerance); break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MTextPlacement,
    ::testing::Values(PlacementCase{"top_left", 1, 't', 'l'}, PlacementCase{"middle_left", 1, 'm', 'l'},
                      PlacementCase{"bottom_left", 1, 'b', 'l'}, PlacementCase{"top_center", 1, 't', 'c'},
                      PlacementCase{"bottom_right", 1, 'b', 'r'}, PlacementCase{"rotated", 1, 't', 'l'},
                      PlacementCase{"direction", 1, 'b', 'l'}, PlacementCase{"spaced", 1, 'b', 'l'},
                      PlacementCase{"height_code", 2, 't', 'l'}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowtype
