// MTEXT entities converted: placed as ezdxf sets their lines, each inline
// code carried into the lettering, columns left and listed.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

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
    [](const auto& tested) { return std::string(tested.param.name); });

// --- Drawings of a few groups -----------------------------------------------

// A drawing without tables of one MTEXT with `groups` (pairs of code and
// value) after its layer, in the STANDARD style it does not define.
std::string BareMText(const std::vector<std::pair<int, std::string>>& groups) {
  std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nMTEXT\r\n  8\r\nNOTES\r\n";
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\r\n" + value + "\r\n";
  return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

ConversionReport ConvertBare(const std::string& bytes) {
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  Drawing drawing = Drawing::Read(bytes);
  GlyphCanvases glyphs;
  return ConvertTexts(drawing, options, {}, glyphs);
}

TEST(MTextGroups, ChunksJoinBeforeTheLastPartAndColumnsAreLeftAndListed) {
  const std::vector<std::pair<int, std::string>> base{{10, "1.0"}, {20, "2.0"}, {40, "2.5"}};
  auto groups = base;
  groups.insert(groups.end(), {{3, "first chunk "}, {3, "second chunk "}, {1, "end"}});
  ConversionReport report = ConvertBare(BareMText(groups));
  ASSERT_EQ(report.converted.size(), 1u);
  EXPECT_EQ(report.mtextConverted, 1u);
  EXPECT_EQ(report.converted[0].contents, "first chunk second chunk end");

  // R2018 columns as CAD programs write them, in the MText's own groups.
  groups = base;
  groups.insert(groups.end(), {{1, "one\\Ntwo"}, {75, "1"}, {76, "2"}, {48, "10.0"}, {49, "1.0"}});
  report = ConvertBare(BareMText(groups));
  EXPECT_TRUE(report.converted.empty());
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kColumns);
  EXPECT_EQ(report.skipped[0].text.contents, "one\\Ntwo");
}

struct SkipCase {
  const char* name;
  std::vector<std::pair<int, std::string>> groups;
  SkipReason reason;
};

class MTextSkipped : public ::testing::TestWithParam<SkipCase> {};

TEST_P(MTextSkipped, StaysAndIsListedWithItsReason) {
  const ConversionReport report = ConvertBare(BareMText(GetParam().groups));
  EXPECT_TRUE(report.converted.empty());
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MTextSkipped,
    ::testing::Values(
        SkipCase{"Blank", {{40, "2.5"}, {1, "{\\C1;  }\\P"}}, SkipReason::kEmptyText},
        SkipCase{"NoHeight", {{40, "0"}, {1, "A"}}, SkipReason::kUnusableValues},
        SkipCase{"ZeroHeightCode", {{40, "2.5"}, {1, "A{\\H0;B}"}}, SkipReason::kUnusableValues},
        SkipCase{"ZeroWidthCode", {{40, "2.5"}, {1, "A\\W0;B"}}, SkipReason::kUnusableValues},
        // A negative height would turn its run upside down below the line, a
        // negative width factor or tracking mirror it back over the text.
        SkipCase{"NegativeHeightCode", {{40, "2.5"}, {1, "A\\H-5;B"}}, SkipReason::kUnusableValues},
        SkipCase{"NegativeHeightFactorCode", {{40, "2.5"}, {1, "A{\\H-2x;B}"}}, SkipReason::kUnusableValues},
        SkipCase{"NegativeWidthCode", {{40, "2.5"}, {1, "AB\\W-1;CD"}}, SkipReason::kUnusableValues},
        SkipCase{"NegativeTrackingCode", {{40, "2.5"}, {1, "\\T-1;ABC"}}, SkipReason::kUnusableValues},
        SkipCase{"ZeroTrackingCode", {{40, "2.5"}, {1, "\\T0;ABC"}}, SkipReason::kUnusableValues},
        // Its characters would stand where no number holds their shapes.
        SkipCase{"HugeTrackingCode", {{40, "2.5"}, {1, "\\T1e300;ABC"}}, SkipReason::kLetteringFailed},
        SkipCase{"AttachmentZero", {{40, "2.5"}, {71, "0"}, {1, "A"}}, SkipReason::kUnknownAttachment},
        SkipCase{"AttachmentTen", {{40, "2.5"}, {71, "10"}, {1, "A"}}, SkipReason::kUnknownAttachment},
        SkipCase{"AttachmentNegative", {{40, "2.5"}, {71, "-1"}, {1, "A"}}, SkipReason::kUnknownAttachment},
        SkipCase{"SteepObliqueCode", {{40, "2.5"}, {1, "A\\Q85;B"}}, SkipReason::kSteepOblique},
        SkipCase{"NotANumber", {{40, "2,5"}, {1, "A"}}, SkipReason::kNotANumber},
        SkipCase{"OtherPlane",
                 {{40, "2.5"}, {1, "A"}, {210, "1.0"}, {220, "0.0"}, {230, "0.0"}},
                 SkipReason::kNotInWorldPlane},
        SkipCase{"EmbeddedColumns",
                 {{40, "2.5"}, {1, "A"}, {101, "Embedded Object"}, {70, "1"}, {71, "2"}},
                 SkipReason::kColumns},
        SkipCase{"EmbeddedTwoColumns",
                 {{40, "2.5"}, {1, "A"}, {101, "Embedded Object"}, {71, "2"}, {72, "2"}, {73, "1"}},
                 SkipReason::kColumns},
        SkipCase{"EmbeddedColumnsOfTotalWidth",
                 {{40, "2.5"},
                  {1, "A"},
                  {101, "Embedded Object"},
                  {42, "21.0"},
                  {71, "2"},
                  {72, "0"},
                  {44, "10.0"},
                  {45, "1.0"}},
                 SkipReason::kColumns},
        SkipCase{"ExtendedDataOfTwoColumns",
                 {{40, "2.5"},
                  {1, "A"},
                  {1001, "ACAD"},
                  {1000, "ACAD_MTEXT_COLUMN_INFO_BEGIN"},
                  {1070, "75"},
                  {1070, "2"},
                  {1070, "48"},
                  {1040, "10.0"},
                  {1070, "76"},
                  {1070, "2"},
                  {1000, "ACAD_MTEXT_COLUMN_INFO_END"}},
                 SkipReason::kColumns}),
    [](const auto& tested) { return std::string(tested.param.name); });

// One column, as CAD programs write an ordinary MTEXT: dynamic columns of
// count 1 (automatic height), in the embedded object, the MText's own groups
// or the extended data of earlier releases.
struct GroupsCase {
  const char* name;
  std::vector<std::pair<int, std::string>> groups;
};

class MTextOfOneColumn : public ::testing::TestWithParam<GroupsCase> {};

TEST_P(MTextOfOneColumn, IsLettered) {
  const ConversionReport report = ConvertBare(BareMText(GetParam().groups));
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(report.mtextConverted, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MTextOfOneColumn,
                         ::testing::Values(GroupsCase{"Embedded",
                                                      {{40, "2.5"},
                                                       {1, "A"},
                                                       {101, "Embedded Object"},
                                                       {70, "1"},
                                                       {42, "10.0"},
                                                       {71, "2"},
                                                       {72, "1"},
                                                       {44, "10.0"},
                                                       {45, "1.0"},
                                                       {73, "1"},
                                                       {74, "0"}}},
                                           GroupsCase{"OwnGroups", {{40, "2.5"}, {1, "A"}, {75, "2"}, {76, "1"}}},
                                           GroupsCase{"ExtendedData",
                                                      {{40, "2.5"},
                                                       {1, "A"},
                                                       {1001, "ACAD"},
                                                       {1000, "ACAD_MTEXT_COLUMN_INFO_BEGIN"},
                                                       {1070, "75"},
                                                       {1070, "2"},
                                                       {1070, "79"},
                                                       {1070, "1"},
                                                       {1070, "76"},
                                                       {1070, "1"},
                                                       {1070, "48"},
                                                       {1040, "10.0"},
                                                       {1000, "ACAD_MTEXT_COLUMN_INFO_END"},
                                                       {1000, "ACAD_MTEXT_COLUMNS_BEGIN"},
                                                       {1070, "47"},
                                                       {1070, "1"},
                                                       {1000, "ACAD_MTEXT_COLUMNS_END"}}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// MTEXTs in columns as ezdxf writes them, before R2018 (the first MTEXT
// names the others in its extended data) and from R2018 on (an embedded
// object): those of two columns stay with all their MTEXTs, those of one
// column are lettered as ordinary MTEXTs.
class MTextColumns : public ::testing::TestWithParam<std::string> {};

TEST_P(MTextColumns, OnlyThoseOfSeveralColumnsStay) {
  test::ScratchFolder folder;
  const fs::path drawing = folder.Path() / "columns.dxf";
  ASSERT_TRUE(test::MakeMTextColumns(GetParam(), drawing)) << "ezdxf could not make the drawing";
  Drawing read = ReadDrawingFile(drawing);
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  GlyphCanvases glyphs;
  const ConversionReport report = ConvertTexts(read, options, {}, glyphs);
  std::set<std::string> converted, skipped;
  for (const TextReference& text : report.converted) converted.insert(text.layer);
  for (const SkippedText& text : report.skipped) {
    EXPECT_EQ(text.reason, SkipReason::kColumns) << text.text.layer;
    skipped.insert(text.text.layer);
  }
  EXPECT_EQ(converted, (std::set<std::string>{"one_dynamic", "one_manual", "one_static", "plain"}));
  EXPECT_EQ(skipped, (std::set<std::string>{"two_dynamic", "two_manual", "two_static"}));
  EXPECT_EQ(report.converted.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Releases, MTextColumns, ::testing::Values("R2010", "R2018"));

}  // namespace
}  // namespace hollowtype
