#include "textentity/mtext_contents.h"

#include <gtest/gtest.h>

namespace hollowtype {
namespace {

// The paragraphs' texts, "|" between runs and "¶" between paragraphs.
std::string Texts(const std::vector<std::vector<MTextRun>>& paragraphs) {
  std::string texts;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) texts += "¶";
    for (std::size_t r = 0; r < paragraphs[p].size(); ++r) texts += (r > 0 ? "|" : "") + paragraphs[p][r].text;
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
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(MTextFormats, CodesSetTheirRunsAndGroupsKeepThemToThemselves) {
  const auto paragraphs = ReadMTextContents("A{\\H2.5;\\W0.8;\\T1.2;\\Q15;\\fIPAGothic|b1|i0;B\\H2x;C}D\\H1.5x;E");
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::vector<MTextRun>& runs = paragraphs[0];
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

}  // namespace
}  // namespace hollowtype
