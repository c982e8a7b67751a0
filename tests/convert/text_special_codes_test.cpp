/*
 * Checks DisplayedText, which turns text holding the CAD program's %% codes into the characters a
 * reader sees, with one table row for each rule. The name of a row labels both its test and its
 * failure output.
 */
#include "convert/text_special_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hollowtype {
namespace {

struct SpecialCodeCase {
  const char* name;
  const char* contents;
  const char* shown;
};

void PrintTo(const SpecialCodeCase& c, std::ostream* os) { *os << c.name; }

class SpecialCodes : public ::testing::TestWithParam<SpecialCodeCase> {};

TEST_P(SpecialCodes, ContentsShowAsTheCadProgramShowsThem) {
  EXPECT_EQ(DisplayedText(GetParam().contents), GetParam().shown);
}

// A character code takes three decimal digits, so %%0971 is read as 097, the letter a, followed by
// a plain 1, while %%1 has too few digits and stays as typed. In 100%%% the three signs together
// give one.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialCodes,
    ::testing::Values(SpecialCodeCase{"Plain", "袋文字 ABC", "袋文字 ABC"},
                      SpecialCodeCase{"Degree", "45%%d", "45\u00B0"},
                      SpecialCodeCase{"PlusMinusUpperCase", "%%P0.5", "\u00B10.5"},
                      SpecialCodeCase{"Diameter", "%%c20", "\u00D820"}, SpecialCodeCase{"Percent", "100%%%", "100%"},
                      SpecialCodeCase{"UnderlineOverlineStrikeDropped", "%%uA%%u%%oB%%o%%kC", "ABC"},
                      SpecialCodeCase{"CharacterCode", "%%065%%0971", "Aa1"},
                      SpecialCodeCase{"CharacterCodeBeyondAscii", "%%177", "\u00B1"},
                      SpecialCodeCase{"UnknownCodeStays", "%%z %%1 %%", "%%z %%1 %%"},
                      SpecialCodeCase{"SinglePercentStays", "50% off", "50% off"},
                      SpecialCodeCase{"OnlySwitchesShowNothing", "%%u%%o", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowtype
