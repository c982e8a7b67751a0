#include "textentity/text_control_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hollowtype {
namespace {

struct ControlCodeCase {
  const char* name;
  const char* contents;
  const char* shown;
};

void PrintTo(const ControlCodeCase& c, std::ostream* os) { *os << c.name; }

class ControlCodes : public ::testing::TestWithParam<ControlCodeCase> {};

TEST_P(ControlCodes, ContentsShowAsTheCadProgramShowsThem) {
  EXPECT_EQ(DisplayedText(GetParam().contents), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlCodes,
    ::testing::Values(ControlCodeCase{"Plain", "袋文字 ABC", "袋文字 ABC"},
                      ControlCodeCase{"Degree", "45%%d", "45\u00B0"},
                      ControlCodeCase{"PlusMinusUpperCase", "%%P0.5", "\u00B10.5"},
                      ControlCodeCase{"Diameter", "%%c20", "\u00D820"}, ControlCodeCase{"Percent", "100%%%", "100%"},
                      ControlCodeCase{"UnderlineOverlineStrikeDropped", "%%uA%%u%%oB%%o%%kC", "ABC"},
                      ControlCodeCase{"CharacterCode", "%%065%%0971", "Aa1"},
                      ControlCodeCase{"CharacterCodeBeyondAscii", "%%177", "\u00B1"},
                      ControlCodeCase{"CodesOfControlCharactersShowNothing", "A%%010B%%013%%009C%%031", "ABC"},
                      ControlCodeCase{"UnknownCodeStays", "%%z %%1 %%", "%%z %%1 %%"},
                      ControlCodeCase{"SinglePercentStays", "50% off", "50% off"},
                      ControlCodeCase{"OnlySwitchesShowNothing", "%%u%%o", ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace hollowtype
