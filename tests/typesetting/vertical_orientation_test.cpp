#include "typesetting/vertical_orientation.h"

#include <gtest/gtest.h>

namespace hollowtype {
namespace {

TEST(StandsSideways, LatinLettersDigitsAndTheirPunctuationTurnKanaKanjiAndSignsStand) {
  for (const char32_t c : {U'A', U'z', U'0', U'9', U' ', U'-', U'(', U'é', U'Ω', U'Ж'}) {
    EXPECT_TRUE(StandsSideways(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {U'国', U'か', U'カ', U'ー', U'。', U'「', U'Ａ', U'１', U'\u3000', U'×', U'©', U'§'}) {
    EXPECT_FALSE(StandsSideways(c)) << static_cast<unsigned>(c);
  }
}

TEST(ColumnRuns, StretchesOfOneOrientationWithCombiningMarksKeptWithTheirBase) {
  const std::u32string column = U"東京DXF 2026年e\u0301か\u3099";
  const std::vector<ColumnRun> runs = ColumnRuns(column);
  ASSERT_EQ(runs.size(), 5u);
  const ColumnRun expected[] = {{0, 2, false}, {2, 8, true}, {10, 1, false}, {11, 2, true}, {13, 2, false}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].start, expected[i].start) << i;
    EXPECT_EQ(runs[i].length, expected[i].length) << i;
    EXPECT_EQ(runs[i].sideways, expected[i].sideways) << i;
  }
  EXPECT_TRUE(ColumnRuns(U"").empty());
}

}  // namespace
}  // namespace hollowtype
