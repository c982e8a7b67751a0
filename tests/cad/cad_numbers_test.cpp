// The number formats of the commands sent to the CAD program and of the
// boxes the conversion fills.
#include "cad/cad_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "tools/private_locale.h"

namespace hollowtype {
namespace {

struct GeneralCase {
  const char* name;
  long double value;
  const char* text;
};

// GoogleTest finds this overload by the argument's type and shows the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

class GeneralNumber : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNumber, IsWrittenAsTheCadProgramReadsIt) {
  EXPECT_EQ(GeneralNumberText(GetParam().value), GetParam().text);
}

// The table fixes 15 significant digits, fixed notation from 0.0001 to below 1E15, and an exponent
// without plus sign or padding zeros outside that range. The notation follows from the rounded
// value: 999999999999999.9 rounds to a one with fifteen zeros, which has sixteen digits before the
// point, and so becomes 1E15. 123456789012.3125 is exact in binary and thus a true tie, which ends
// in .313 where rounding half to even would give .312. Negative zero loses its sign here.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralNumber,
    ::testing::Values(
        GeneralCase{"Decimal", 12.5L, "12.5"}, GeneralCase{"NegativeWhole", -3.0L, "-3"},
        GeneralCase{"Whole", 90.0L, "90"}, GeneralCase{"Zero", 0.0L, "0"}, GeneralCase{"NegativeZero", -0.0L, "0"},
        GeneralCase{"SmallIsScientific", 0.00005L, "5E-5"}, GeneralCase{"SmallestFixed", 0.0001L, "0.0001"},
        GeneralCase{"JustBelowSmallestFixed", 0.000099L, "9.9E-5"},
        GeneralCase{"NegativeSmall", -0.000012345L, "-1.2345E-5"},
        GeneralCase{"FifteenDigitsBeforeThePoint", 123456789012345.0L, "123456789012345"},
        GeneralCase{"SixteenDigitsIsScientific", 1234567890123456.0L, "1.23456789012346E15"},
        GeneralCase{"PowerOfTenIsScientific", 1e15L, "1E15"},
        // The double nearest to 0.1 is 0.1000000000000000055…: 15 digits drop the tail.
        GeneralCase{"DoubleOfOneTenth", static_cast<long double>(0.1), "0.1"},
        GeneralCase{"ThirtyDegreesThroughRadians",
                    static_cast<long double>(static_cast<double>(30 * std::acos(-1.0) / 180) * 57.29577951308232L),
                    "30"},
        GeneralCase{"FifteenSignificantDigits", 1.0L / 3, "0.333333333333333"},
        GeneralCase{"RoundsUp", 2.0L / 3, "0.666666666666667"},
        // Exactly halfway at the sixteenth digit: away from zero.
        GeneralCase{"HalfwayGoesAwayFromZero", 123456789012.3125L, "123456789012.313"},
        GeneralCase{"NegativeHalfway", -123456789012.3125L, "-123456789012.313"},
        GeneralCase{"CarryIntoANewDigit", 999999999999999.9L, "1E15"},
        GeneralCase{"LargeExponent", 1.5e300L, "1.5E300"}, GeneralCase{"TinyExponent", 2.5e-300L, "2.5E-300"},
        GeneralCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        GeneralCase{"Infinity", -std::numeric_limits<long double>::infinity(), "-INF"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct FixedCase {
  const char* name;
  long double value;
  int decimals;
  const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedNumber : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedNumber, IsWrittenAsPrintfWithAPeriod) {
  EXPECT_EQ(FixedNumberText(GetParam().value, GetParam().decimals), GetParam().text);
}

// 2.25 is exact in binary, so it is a true tie: 2.3 is expected, where rounding half to even would
// give 2.2. A carry may lengthen the whole part, as 9.96 becomes 10.0. In contrast to the general
// format, a negative value that rounds to zero keeps its sign, so -0.04 gives -0.0. The names
// returned by the last argument become part of the test names and must therefore be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedNumber,
    ::testing::Values(
        FixedCase{"HeightOneDecimal", 2.5L, 1, "2.5"}, FixedCase{"RoundedHeight", 2.46L, 1, "2.5"},
        FixedCase{"NegatedHeight", -2.5L, 1, "-2.5"}, FixedCase{"WidthFactorTwoDecimals", 0.8L, 2, "0.80"},
        FixedCase{"NegatedWidthFactor", -0.8L, 2, "-0.80"}, FixedCase{"RoundedWidthFactor", 0.876L, 2, "0.88"},
        FixedCase{"DoubleOfAWidthFactor", static_cast<long double>(0.875), 2, "0.88"},
        FixedCase{"Whole", 200.0L, 1, "200.0"}, FixedCase{"Zero", 0.0L, 1, "0.0"},
        FixedCase{"CarryIntoTheWholePart", 9.96L, 1, "10.0"}, FixedCase{"SmallRoundsUp", 0.06L, 1, "0.1"},
        FixedCase{"SmallRoundsDown", 0.04L, 1, "0.0"}, FixedCase{"NegativeRoundingToZero", -0.04L, 1, "-0.0"},
        FixedCase{"HalfwayAwayFromZero", 2.25L, 1, "2.3"}, FixedCase{"NegativeHalfway", -2.25L, 1, "-2.3"},
        FixedCase{"ObliqueDegrees", 15.000000000000002L, 1, "15.0"},
        FixedCase{"NoThousandsSeparator", 1234567.0L, 1, "1234567.0"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The window runs under the user's locale (Qt sets it from the environment);
// a decimal comma there must not reach the CAD program's commands or boxes.
TEST(CadNumbers, KeepThePeriodUnderADecimalCommaLocale) {
  // A missing locale fails the test, since under a locale with a decimal period the expectations
  // below would hold without proving anything.
  ASSERT_TRUE(test::UseDecimalCommaLocale()) << "no locale with a decimal comma for this test";
  const std::string fixed = FixedNumberText(2.5L, 1);
  const std::string general = GeneralNumberText(12.5L);
  // A value below 0.0001 takes the scientific path, which the other two calls do not reach.
  const std::string small = GeneralNumberText(0.00005L);
  // The texts are made first and compared afterwards, so the default locale is back before
  // anything is reported and before the next test runs.
  test::RestoreDefaultLocale();
  EXPECT_EQ(fixed, "2.5");
  EXPECT_EQ(general, "12.5");
  EXPECT_EQ(small, "5E-5");
}

}  // namespace
}  // namespace hollowtype
