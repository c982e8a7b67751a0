/*
 * Pins down how a height and a pitch turn into a family of horizontal hatch lines. The signed
 * count N comes first, with the inputs that must be refused; the family built from it has |N| + 1
 * lines, numbered from 0. Further tests fix the height of each line, its two ends, the probe line
 * beside it and the search for the lines within a band of heights. Expected values are written out
 * as numbers, so a change to the formulas shows up here directly.
 */
#include "hatch/hatch_family.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hollowtype {
namespace {

TEST(HatchCountTest, TruncatesHeightOverPitchTimesSevenQuartersTowardZero) {
  struct Case {
    double height;
    double pitch;
    std::int32_t expected;
  };
  // 10 / 2 * 7/4 is 8.75 and gives 8; -7 / 4 * 7/4 is -3.0625 and gives -3, where rounding down
  // would give -4. In double precision 200 / 0.2 would round to 1000 and give 1750, so the last
  // row fails if the division loses its extended precision.
  const Case cases[] = {
      {200, 2, 175},    {10, 2, 8}, {1, 2, 0}, {-200, 2, -175}, {200, -2, -175},   {-200, -2, 175},
      {-1, 2, 0},       {0, 2, 0},  {7, 4, 3}, {-7, 4, -3},     {11428, 1, 19999},  // just within the bound
      {200, 0.2, 1749},  // 200 / 0.2 is just below 1000 in extended precision
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " / " << c.pitch);
    EXPECT_EQ(HatchCount({c.height, c.pitch}), c.expected);
  }
}

TEST(HatchCountTest, RejectsUnusableParameters) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero pitch is refused with either sign and even for height 0. The finite rows fail on size:
  // 200 / 0.0174 * 7/4 is about 20115 and 11430 * 7/4 is 20002.5, while 19999 is still accepted
  // above.
  const HatchInput cases[] = {
      {200, 0},   {0, 0},          {-5, -0.0},    {inf, 2},       {200, inf}, {nan, 2},
      {200, nan}, {1e300, 1e-300}, {200, 0.0174}, {-200, 0.0174}, {11430, 1},
  };
  for (const HatchInput& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " / " << c.pitch);
    EXPECT_THROW(HatchCount(c), HatchParameterError);
  }
}

TEST(HatchCountTest, ErrorMessagesTellTheUserWhatToChange) {
  const auto messageOf = [](HatchInput input) {
    try {
      HatchCount(input);
    } catch (const HatchParameterError& e) {
      return std::string(e.what());
    }
    // Reached only when nothing was thrown; the substring checks below then fail.
    return std::string();
  };
  EXPECT_THAT(messageOf({200, 0}), ::testing::HasSubstr("ピッチに 0 は指定できません"));
  // 200 / 0.001 * 7/4 is 350000: the message has to name the number of lines asked for.
  EXPECT_THAT(messageOf({200, 0.001}), ::testing::HasSubstr("350000 本"));
  EXPECT_THAT(messageOf({200, 0.001}), ::testing::HasSubstr("ピッチを大きく"));
}

// Line heights of a family as long doubles, lowest line number first.
std::vector<long double> Heights(const HatchFamily& family) {
  std::vector<long double> heights;
  for (std::int32_t u = 0; u < family.LineCount(); ++u) heights.push_back(HatchLineHeight(family, u));
  return heights;
}

TEST(HatchFamilyTest, DefaultsGive176LinesOnePitchApart) {
  const HatchFamily family = MakeHatchFamily({200, 2}, 10, 5, 1, 1);
  EXPECT_EQ(family.count, 175);
  const std::vector<long double> heights = Heights(family);
  ASSERT_EQ(heights.size(), 176u);
  for (std::size_t u = 0; u < heights.size(); ++u) {
    // The lowest line lies 68 under the pen, which is 34 pitches and fits N / 5 - 1 for N = 175.
    // All terms are whole numbers, so exact comparison is possible.
    EXPECT_EQ(heights[u], 5 - 68 + 2 * static_cast<long double>(u)) << u;
  }
}

TEST(HatchFamilyTest, HeightsForSignsOfHeightAndPitch) {
  struct Case {
    HatchInput input;
    double penY;
    std::vector<long double> expected;
  };
  // With N = 8 the first line is 8 / 5 - 1 = 0.6 pitches under the pen, hence -1.2. The sign of
  // the pitch does show when N = 0: pitch 2 puts the single line at 3 - 2 = 1, pitch -2 at 3 + 2 =
  // 5.
  const Case cases[] = {
      {{10, 2}, 0, {-1.2L, 0.8L, 2.8L, 4.8L, 6.8L, 8.8L, 10.8L, 12.8L, 14.8L}},
      {{1, 2}, 3, {1}},  // N = 0: one line at pen.y - P
      {{1, -2}, 3, {5}},
      {{6, 2}, 0, {0, 2, 4, 6, 8, 10}},
      {{-6, 2}, 0, {0, -2, -4, -6, -8, -10}},  // mirrored about the baseline
      {{6, -2}, 0, {0, 2, 4, 6, 8, 10}},       // the sign of P does not matter
      {{-6, -2}, 0, {0, -2, -4, -6, -8, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.input.height << " / " << c.input.pitch);
    const std::vector<long double> heights = Heights(MakeHatchFamily(c.input, 0, c.penY, 1, 1));
    ASSERT_EQ(heights.size(), c.expected.size());
    for (std::size_t u = 0; u < heights.size(); ++u) {
      EXPECT_NEAR(static_cast<double>(heights[u]), static_cast<double>(c.expected[u]), 1e-15) << u;
    }
  }
}

TEST(HatchFamilyTest, LinesSpan200GlyphUnitsBeforeThePenTo400After) {
  struct Case {
    double scale;
    double widthFactor;
    long double startX;
    long double endX;
    long double probeOffsetY;  // where the probe line lies relative to the hatch line
  };
  // The ends lie at pen.x - 200 and pen.x + 400 times scale * widthFactor. For 0.5 * -2 = -1 and
  // pen.x = 100 that is 300 and -300. Two negative factors cancel, so the last row runs left to
  // right again, with the probe above.
  const Case cases[] = {
      {0.5, 1, 100 - 100, 100 + 200, 0.0001L},
      {0.5, -2, 100 + 200, 100 - 400, -0.0001L},  // mirrored: runs right to left, probe below
      {-0.5, -1, 100 - 100, 100 + 200, 0.0001L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale << " x " << c.widthFactor);
    const HatchFamily family = MakeHatchFamily({6, 2}, 100, 0, c.scale, c.widthFactor);
    const ExtendedPoint start = HatchLineStart(family, 3);
    const ExtendedPoint end = HatchLineEnd(family, 3);
    EXPECT_EQ(start.x, c.startX);
    EXPECT_EQ(end.x, c.endX);
    EXPECT_EQ(start.y, 6.0L);
    EXPECT_EQ(end.y, 6.0L);
    const ProbeLine probe = HatchProbeLine(family, 3);
    EXPECT_EQ(probe.start.x, c.startX);
    EXPECT_EQ(probe.end.x, c.endX);
    EXPECT_NEAR(static_cast<double>(probe.start.y - 6), static_cast<double>(c.probeOffsetY), 1e-15);
    EXPECT_EQ(probe.start.y, probe.end.y);
  }
}

TEST(HatchFamilyTest, LinesWithinABandOfHeights) {
  struct Case {
    HatchInput input;
    long double low;
    long double high;
    std::int32_t first;
    std::int32_t last;
  };
  const Case cases[] = {
      {{6, 2}, 2, 6, 1, 4},                                    // bounds included
      {{6, 2}, 2.5L, 5.5L, 2, 3},    {{6, 2}, 3, 3.5L, 2, 2},  // between two lines
      {{6, 2}, -50, 50, 0, 6},       {{6, 2}, 11, 50, 6, 6},
      {{-6, 2}, -6, -2, 1, 4},                                // heights fall with the line number
      {{-6, 2}, -5.5L, -2.5L, 2, 3}, {{1, 2}, -2, -2, 0, 1},  // the single line of N = 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.input.height << ": " << static_cast<double>(c.low) << " to "
                                      << static_cast<double>(c.high));
    const HatchLineRange range = HatchLinesWithin(MakeHatchFamily(c.input, 0, 0, 1, 1), c.low, c.high);
    // For an empty range only first == last is required; where it stands is left open.
    if (c.first == c.last) {
      EXPECT_EQ(range.first, range.last);
    } else {
      EXPECT_EQ(range.first, c.first);
      EXPECT_EQ(range.last, c.last);
    }
  }
}

}  // namespace
}  // namespace hollowtype
