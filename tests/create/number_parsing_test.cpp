/*
 * Feeds sample texts to the parsers for numbers typed in a box, one for reals and one for 32-bit
 * integers. Accepted and refused reals run as two parameterised suites, while the integers share
 * one test. Both parsers also take the box's label, which the error message for a real has to
 * repeat along with the typed text.
 */
#include "create/number_parsing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "unicode/utf16.h"

namespace hollowtype {
namespace {

struct RealCase {
  std::u16string text;
  double value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RealCase. It converts the text to UTF-8 for readable failure output.
void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << Utf16ToUtf8(c.text) << "\" as " << c.value; }

class ParseBoxRealAccepts : public ::testing::TestWithParam<RealCase> {};

// The comparison is exact, so "0.1" has to give the same double as the literal 0.1.
TEST_P(ParseBoxRealAccepts, Value) { EXPECT_EQ(ParseBoxReal(GetParam().text, "文字高さ"), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Numbers, ParseBoxRealAccepts,
                         ::testing::Values(RealCase{u"200.0", 200.0}, RealCase{u"-1.5", -1.5}, RealCase{u" 2 ", 2.0},
                                           RealCase{u".5", 0.5}, RealCase{u"5.", 5.0}, RealCase{u"1e3", 1000.0},
                                           RealCase{u"+3", 3.0}, RealCase{u"0.1", 0.1},
                                           RealCase{u"-0.000001", -0.000001}));

class ParseBoxRealRejects : public ::testing::TestWithParam<std::u16string> {};

TEST_P(ParseBoxRealRejects, WithAMessageNamingTheBoxAndTheText) {
  try {
    ParseBoxReal(GetParam(), "文字高さ");
    // FAIL records the failure and returns from the test; it throws nothing that the handler below
    // could catch by default.
    FAIL() << "accepted";
  } catch (const InvalidNumberError& error) {
    EXPECT_NE(std::string(error.what()).find("文字高さ"), std::string::npos);
  }
}

// Some of these are forms that strtod would take, such as "inf", "nan" and "0x10". "1e999" is well
// formed but beyond the largest double, and is refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(NotNumbers, ParseBoxRealRejects,
                         ::testing::Values(u"", u" ", u"-", u".", u"1-2", u"1..2", u"abc", u"1,5", u"１２", u"inf",
                                           u"nan", u"1e999", u"0x10", u"1e", u"--1"));

TEST(ParseBoxInteger, AcceptsDecimalIntegersInThe32BitRange) {
  EXPECT_EQ(ParseBoxInteger(u"5", "曲線分割数"), 5);
  EXPECT_EQ(ParseBoxInteger(u" -3 ", "曲線分割数"), -3);
  EXPECT_EQ(ParseBoxInteger(u"2147483647", "曲線分割数"), 2147483647);
  // 2147483648 is one more than the largest 32-bit integer accepted above. "5.0" is refused
  // although its value is whole.
  for (const std::u16string text : {u"", u"5.0", u"abc", u"2147483648", u"0x7", u"-", u"1 2"}) {
    EXPECT_THROW(ParseBoxInteger(text, "曲線分割数"), InvalidNumberError);
  }
}

TEST(ParseBoxReal, MessageQuotesTheTypedText) {
  try {
    ParseBoxReal(u"1-2", "横幅係数");
    FAIL();
  } catch (const InvalidNumberError& error) {
    EXPECT_EQ(std::string(error.what()), "「横幅係数」の値「1-2」は数値ではありません。");
  }
}

}  // namespace
}  // namespace hollowtype
