#include "textentity/mtext_contents.h"

#include <gtest/gtest.h>

namespace hollowtype {
namespace {

// The paragraphs' texts, "|" between runs and "¶" between paragraphs.
std::string Texts(const std::vector<MTextParagraph>& paragraphs) {
  std::string texts;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) texts += "¶";
    const std::vector<MTextRun>& runs = paragraphs[p].runs;
    for (std::size_t r = 0; r < runs.size(); ++r) texts += (r > 0 ? "|" : "") + runs[r].text;
  }
  return texts;
}

struct CodeCase {
  const char* name;
  const char* contents;
  const char* texts;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class InlineCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(InlineCodes, LeaveTheTextCadProgramsShow) {
  EXPECT_EQ(Texts(ReadMTextContents(GetParam().contents)), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InlineCodes,
    ::testing::Values(CodeCase{"Plain", "ABC", "ABC"}, CodeCase{"Paragraphs", "A\\PB\\P", "A¶B¶"},
                      CodeCase{"LineEnds", "A\r\nB\nC", "A¶B¶C"}, CodeCase{"AbsoluteHeight", "A\\H5;B", "A|B"},
                      CodeCase{"RelativeHeight", "A\\H2x;B", "A|B"}, CodeCase{"WidthFactor", "A\\W0.8;B", "A|B"},
                      CodeCase{"Tracking", "A\\T1.5;B", "A|B"}, CodeCase{"Oblique", "A\\Q15;B", "A|B"},
                      CodeCase{"Font", "\\fArial|b1|i1|c0|p34;A", "A"}, CodeCase{"ShxFont", "\\Fromans.shx;A", "A"},
                      CodeCase{"Group", "{\\W2;A}B", "A|B"},
                      CodeCase{"NoBreakSpace", "A\\~B",
                               "A\xC2\xA0"
                               "B"},
                      CodeCase{"Escapes", "\\\\A\\{B\\}", "\\A{B}"}, CodeCase{"StackedSlash", "1\\S1/2;", "11/2"},
                      CodeCase{"StackedHash", "\\S3#4;", "3/4"}, CodeCase{"StackedCaret", "\\S+0.1^-0.2;", "+0.1/-0.2"},
                      CodeCase{"ColourAndLinesIgnored", "\\C1;\\c255;\\LA\\l\\OB\\o\\KC\\k", "ABC"},
                      CodeCase{"AlignmentAndParagraphIgnored", "\\A1;\\pxqc;A", "A"},
                      CodeCase{"UnknownCodeKept", "A\\XB", "A\\XB"}, CodeCase{"ControlCodesLeft", "90%%d", "90%%d"}),
    [](const ::testing::TestParamInfo<CodeCase>& tested) { return std::string(tested.param.name); });

TEST(MTextFormats, CodesSetTheirRunsAndGroupsKeepThemToThemselves) {
  const auto paragraphs = ReadMTextContents("A{\\H2.5;\\W0.8;\\T1.2;\\Q15;\\fIPAGothic|b1|i0;B\\H2x;C}D\\H1.5x;E");
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::vector<MTextRun>& runs = paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].format, MTextFormat{});
  const MTextFormat& b = runs[1].format;
  EXPECT_EQ(b.height, 2.5);
  EXPECT_EQ(b.widthFactor, 0.8);
  EXPECT_EQ(b.tracking, 1.2);
  EXPECT_EQ(b.obliqueDegrees, 15);
  EXPECT_EQ(b.font, "IPAGothic");
  EXPECT_TRUE(b.bold);
  EXPECT_FALSE(b.italic);
  EXPECT_EQ(runs[2].format.height, 5.0);  // 2x of 2.5
  EXPECT_EQ(runs[3].text, "D");
  EXPECT_EQ(runs[3].format, MTextFormat{});  // the group ended
  EXPECT_EQ(runs[4].format.heightFactor, 1.5);
  EXPECT_FALSE(runs[4].format.height);
}

// \pxq…; aligns its paragraph and those after it, until another alignment;
// the other paragraph properties (indents, tabs) change nothing.
TEST(MTextParagraphs, TakeTheAlignmentTheirPropertiesSet) {
  using enum MTextParagraphAlignment;
  const struct {
    const char* contents;
    std::vector<MTextParagraphAlignment> alignments;
  } cases[] = {
      {"A\\PB", {kByAttachment, kByAttachment}},
      {"\\pxqc;A\\PB", {kCenter, kCenter}},
      {"A\\P\\pxi-3,l3,qr,t4;B\\P\\pxql;C", {kByAttachment, kRight, kLeft}},
      {"\\pxqj;A\\P\\pxqd;B\\P\\pxq*;C", {kLeft, kLeft, kByAttachment}},
      {"\\pi2;A", {kByAttachment}},
  };
  for (const auto& c : cases) {
    std::vector<MTextParagraphAlignment> alignments;
    for (const MTextParagraph& paragraph : ReadMTextContents(c.contents)) alignments.push_back(paragraph.alignment);
    EXPECT_EQ(alignments, c.alignments) << c.contents;
  }
}

}  // namespace
}  // namespace hollowtype
