#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/conversion_fixtures.h"
#include "convert/text_conversion.h"
#include "drawing/drawing_file.h"
#include "fonts/font_file_family.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// The fonts differ (ezdxf measures the advance widths as the font file has
// them, the glyph canvas in its own cell) but not by this much.
constexpr double kToleranceInHeights = 0.1;

// Every alignment of the table (left, centre, right, aligned, middle, fit
// against baseline, bottom, middle, top), two TEXT entities seen from below
// and five backward, upside down or both stand where ezdxf's text layout
// places them.
TEST(AlignmentTable, EveryTextStandsWhereEzdxfPlacesIt) {
  const test::ScratchFolder folder;
  const fs::path before = folder.Path() / "alignment.dxf";
  ASSERT_TRUE(test::MakeAlignmentDrawing(before)) << "ezdxf could not make the drawing";
  Drawing drawing = ReadDrawingFile(before);
  GlyphCanvases glyphs;
  const ConversionReport report =
      ConvertTexts(drawing, ConversionOptions{}, FontFilesFoundBy(FontFileOfStyle, folder.Path()), glyphs);
  constexpr std::size_t kTexts = 6 * 4 + 2 + 5;
  EXPECT_EQ(report.converted.size(), kTexts);
  // All but the two left on the baseline ("ALIGN_0_0" and "BELOW_0_0").
  EXPECT_EQ(report.alignedConverted, report.converted.size() - 2u);
  EXPECT_TRUE(report.skipped.empty());
  const fs::path after = folder.Path() / "converted.dxf";
  test::WriteFileBytes(after, drawing.Bytes());

  const std::vector<std::string> deviations = test::CompareAlignment(before, after)["deviation"];
  ASSERT_EQ(deviations.size(), 2 * kTexts);
  for (std::size_t i = 0; i + 1 < deviations.size(); i += 2) {
    EXPECT_LT(std::stod(deviations[i + 1]), kToleranceInHeights) << deviations[i];
  }
}

}  // namespace
}  // namespace hollowtype
