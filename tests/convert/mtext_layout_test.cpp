#include "convert/mtext_layout.h"

#include <gtest/gtest.h>

#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// Every character half as wide as it is high, times the width factor.
double HalfSquares(std::u16string_view text, const MTextFormat& format, double height) {
  return static_cast<double>(text.size()) * height * 0.5 * format.widthFactor;
}

std::vector<MTextPiece> LayOut(std::string_view contents, MTextFrame frame) {
  return LayOutMText(ReadMTextContents(contents), frame, HalfSquares);
}

std::vector<std::string> Texts(const std::vector<MTextPiece>& pieces) {
  std::vector<std::string> texts;
  for (const MTextPiece& piece : pieces) texts.push_back(Utf16ToUtf8(piece.text));
  return texts;
}

TEST(MTextLayout, ParagraphsStackBySpacingFactorAndStyle) {
  // Top left: the first baseline one height (the tallest of its line) down.
  std::vector<MTextPiece> pieces = LayOut("AB\\PCD", {.height = 3});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0].y, -3);
  EXPECT_DOUBLE_EQ(pieces[1].y, -3 - 5.0);
  EXPECT_DOUBLE_EQ(pieces[1].x, 0);

  // A taller line pushes itself down "at least"; "exactly" keeps the spacing.
  pieces = LayOut("AB\\P{\\H2x;CD}\\PEF", {.height = 3, .lineSpacingFactor = 1.5});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_DOUBLE_EQ(pieces[1].y - pieces[0].y, -1.5 * 5.0 / 3.0 * 6);
  EXPECT_DOUBLE_EQ(pieces[2].y - pieces[1].y, -1.5 * 5.0);
  pieces = LayOut("AB\\P{\\H2x;CD}\\PEF", {.height = 3, .lineSpacingFactor = 1.5, .lineSpacingStyle = kMTextExactly});
  EXPECT_DOUBLE_EQ(pieces[1].y - pieces[0].y, -1.5 * 5.0);
  EXPECT_DOUBLE_EQ(pieces[1].height, 6);

  // An empty paragraph takes its line.
  pieces = LayOut("AB\\P\\PCD", {.height = 3});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[1].y, -3 - 10.0);
}

struct AttachmentCase {
  int attachment;
  double firstX;         // of the line "ABCD", 4 wide at height 2
  double firstBaseline;  // of the two lines 2 high, baselines 10/3 apart
};

class Attachment : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(Attachment, PlacesTheBlockAboutTheInsertionPoint) {
  const std::vector<MTextPiece> pieces = LayOut("ABCD\\PEF", {.height = 2, .attachment = GetParam().attachment});
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0].x, GetParam().firstX);
  EXPECT_DOUBLE_EQ(pieces[0].y, GetParam().firstBaseline);
  // Each line aligned on its own: "EF" is 2 wide.
  EXPECT_DOUBLE_EQ(pieces[1].x, GetParam().firstX * 0.5);
  EXPECT_DOUBLE_EQ(pieces[0].y - pieces[1].y, 10.0 / 3.0);
}

constexpr double kBlock = 2 + 10.0 / 3.0;  // top to the last baseline
INSTANTIATE_TEST_SUITE_P(AllNine, Attachment,
                         ::testing::Values(AttachmentCase{kMTextTopLeft, 0, -2},
                                           AttachmentCase{kMTextTopCenter, -2, -2},
                                           AttachmentCase{kMTextTopRight, -4, -2},
                                           AttachmentCase{kMTextMiddleLeft, 0, -2 + kBlock / 2},
                                           AttachmentCase{kMTextMiddleCenter, -2, -2 + kBlock / 2},
                                           AttachmentCase{kMTextMiddleRight, -4, -2 + kBlock / 2},
                                           AttachmentCase{kMTextBottomLeft, 0, 10.0 / 3.0},
                                           AttachmentCase{kMTextBottomCenter, -2, 10.0 / 3.0},
                                           AttachmentCase{kMTextBottomRight, -4, 10.0 / 3.0}));

// A paragraph aligned on its own sets its lines within the block: the
// reference width, or without one the widest line ("ABCD", 4 wide at height
// 2), standing by the attachment point. Lines aligned by the attachment
// stand about the insertion point.
TEST(MTextLayout, AParagraphAlignedOnItsOwnSetsItsLinesWithinTheBlock) {
  const struct {
    const char* contents;
    int attachment;
    double referenceWidth;
    double first, second;  // x of the two lines' left ends
  } cases[] = {
      {"\\pxqc;AB\\PABCD", kMTextTopLeft, 0, 1, 0},        {"\\pxqr;AB\\PABCD", kMTextTopLeft, 0, 2, 0},
      {"\\pxqc;AB\\PABCD", kMTextTopLeft, 10, 4, 3},       {"\\pxqr;AB\\PABCD", kMTextTopRight, 10, -2, -4},
      {"\\pxqc;AB\\PABCD", kMTextBottomRight, 10, -6, -7}, {"\\pxql;AB\\PABCD", kMTextTopCenter, 10, -5, -5},
      {"AB\\P\\pxql;ABCD", kMTextTopCenter, 10, -1, -5},
  };
  for (const auto& c : cases) {
    const std::vector<MTextPiece> pieces =
        LayOut(c.contents, {.height = 2, .referenceWidth = c.referenceWidth, .attachment = c.attachment});
    ASSERT_EQ(pieces.size(), 2u) << c.contents;
    EXPECT_DOUBLE_EQ(pieces[0].x, c.first) << c.contents << " " << c.attachment;
    EXPECT_DOUBLE_EQ(pieces[1].x, c.second) << c.contents << " " << c.attachment;
  }
}

struct BreakCase {
  const char* name;
  const char* contents;
  double width;
  std::vector<std::string> lines;  // the pieces, one per line here
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, BreakWhereALineWouldBeWider) {
  const std::vector<MTextPiece> pieces = LayOut(GetParam().contents, {.height = 2, .referenceWidth = GetParam().width});
  EXPECT_EQ(Texts(pieces), GetParam().lines);
  for (std::size_t at = 1; at < pieces.size(); ++at) {
    EXPECT_DOUBLE_EQ(pieces[at].x, 0);
    EXPECT_LT(pieces[at].y, pieces[at - 1].y);
  }
}

// At height 2 each character is 1 wide.
INSTANTIATE_TEST_SUITE_P(Cases, LineBreaks,
                         ::testing::Values(BreakCase{"AtBlanks", "one two three", 8, {"one two", "three"}},
                                           BreakCase{"ExactFitStays", "one two three", 7, {"one two", "three"}},
                                           BreakCase{"BlanksWhereItBreaksDropped", "one   two", 4, {"one", "two"}},
                                           BreakCase{"LongWordStaysWhole", "abcdefghij k", 4, {"abcdefghij", "k"}},
                                           BreakCase{
                                               "NoBreakingBlankHolds", "one\\~two three", 8, {"one\u00A0two", "three"}},
                                           BreakCase{"BetweenCjk", "日本語の文章", 4, {"日本語の", "文章"}},
                                           BreakCase{"LatinBeforeCjk", "ab日本", 3, {"ab日", "本"}},
                                           BreakCase{"ZeroWidthBreaksNothing", "one two three", 0, {"one two three"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(MTextLayout, RunsOfALineSitSideBySideAndBreakTogether) {
  // "ab" at height 2 is 2 wide; "CD" at 4 is 4 wide, and 0.5 as wide again.
  std::vector<MTextPiece> pieces = LayOut("ab{\\H4;\\W0.5;CD}ef", {.height = 2});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_DOUBLE_EQ(pieces[1].x, 2);
  EXPECT_DOUBLE_EQ(pieces[1].height, 4);
  EXPECT_DOUBLE_EQ(pieces[2].x, 4);
  EXPECT_DOUBLE_EQ(pieces[0].y, -4);  // the tallest of the line
  EXPECT_DOUBLE_EQ(pieces[2].y, -4);

  // A word that runs over two formats moves to the next line whole.
  pieces = LayOut("xx ab{\\H4;CD}", {.height = 2, .referenceWidth = 6});
  EXPECT_EQ(Texts(pieces), (std::vector<std::string>{"xx", "ab", "CD"}));
  EXPECT_DOUBLE_EQ(pieces[1].y, pieces[2].y);
  EXPECT_DOUBLE_EQ(pieces[2].x, 2);
}

}  // namespace
}  // namespace hollowtype
