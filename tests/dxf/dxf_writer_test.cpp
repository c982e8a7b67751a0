#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "dxf/dxf_entities.h"
#include "dxf/dxf_reals.h"
#include "tools/private_locale.h"

namespace hollowtype {
namespace {

TEST(DxfWriter, WritesHeadPolylineLineAndTailByteForByte) {
  DxfLines lines;
  AppendDxfHead(lines, kAcadVersionVariable);
  const std::vector<DrawingPoint> square = {{0, 0}, {1.0L / 3, -0.25L}, {12.5L, 2.0L / 3}, {-1, 1e-7L}};
  AppendPolyline(lines, "0", square);
  AppendLine(lines, "0", 1.5L, -2, 3, 4.0000005L);
  AppendDxfTail(lines);

  const std::string expected =
      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
      "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n     1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n     1\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n0.000000\r\n 20\r\n0.000000\r\n 30\r\n0.0\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n0.333333\r\n 20\r\n-0.250000\r\n 30\r\n0.0\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n12.500000\r\n 20\r\n0.666667\r\n 30\r\n0.0\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n-1.000000\r\n 20\r\n0.000000\r\n 30\r\n0.0\r\n"
      "  0\r\nSEQEND\r\n"
      "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1.500000\r\n 20\r\n-2.000000\r\n 11\r\n3.000000\r\n 21\r\n4.000001\r\n"
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  EXPECT_EQ(lines.Text(), expected);
}

TEST(DxfWriter, LegacyHeadNamesItsOwnVersionVariable) {
  DxfLines lines;
  AppendDxfHead(lines, kIjcadVersionVariable);
  EXPECT_NE(lines.Text().find("  9\r\n$IJcadVER\r\n  1\r\nAC1009\r\n"), std::string::npos);
}

TEST(DxfWriter, EmptyContourGivesHeadFollowedBySeqend) {
  DxfLines lines;
  AppendPolyline(lines, "Layer", {});
  EXPECT_EQ(lines.Text(),
            "  0\r\nPOLYLINE\r\n  8\r\nLayer\r\n 66\r\n     1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
            " 70\r\n     1\r\n  0\r\nSEQEND\r\n");
}

struct RealCase {
  long double value;
  const char* text;
};

void PrintTo(const RealCase& c, std::ostream* os) {
  char value[64];
  std::snprintf(value, sizeof value, "%.21Lg", c.value);
  *os << value << " as " << c.text;
}

class DxfRealFormat : public ::testing::TestWithParam<RealCase> {};

TEST_P(DxfRealFormat, SixDecimalsWithAPeriod) { EXPECT_EQ(FormatDxfReal(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Values, DxfRealFormat,
    ::testing::Values(RealCase{1.0L / 3, "0.333333"}, RealCase{2.0L / 3, "0.666667"}, RealCase{-0.25L, "-0.250000"},
                      RealCase{12.5L, "12.500000"}, RealCase{0.0L, "0.000000"}, RealCase{-0.0L, "0.000000"},
                      RealCase{-4e-7L, "0.000000"}, RealCase{-6e-7L, "-0.000001"},
                      RealCase{1234567.8912346L, "1234567.891235"}, RealCase{-98765.4321L, "-98765.432100"},
                      RealCase{1e18L, "1000000000000000000.000000"},
                      // a double's own value, not a rounded decimal: 0.1 is 0.1000000000000000055...
                      RealCase{static_cast<long double>(0.1), "0.100000"}));

TEST(DxfRealFormat, RefusesValuesThatAreNotNumbers) {
  EXPECT_THROW(FormatDxfReal(std::numeric_limits<long double>::infinity()), InvalidCoordinateError);
  EXPECT_THROW(FormatDxfReal(-std::numeric_limits<long double>::infinity()), InvalidCoordinateError);
  EXPECT_THROW(FormatDxfReal(std::numeric_limits<long double>::quiet_NaN()), InvalidCoordinateError);
}

TEST(DxfRealFormat, KeepsThePeriodUnderADecimalCommaLocale) {
  ASSERT_TRUE(test::UseDecimalCommaLocale()) << "no locale with a decimal comma for this test";

  DxfLines lines;
  AppendLine(lines, "0", -0.25L, 1.0L / 3, 1234.5L, 2.0L / 3);
  test::RestoreDefaultLocale();
  EXPECT_EQ(
      lines.Text(),
      "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n-0.250000\r\n 20\r\n0.333333\r\n 11\r\n1234.500000\r\n 21\r\n0.666667\r\n");
}

}  // namespace
}  // namespace hollowtype

namespace hollowtype {
namespace {

// The writer's own digits must match a correctly rounding formatter on every
// kind of value: random magnitudes, exact ties, carries into the whole part.
TEST(DxfRealFormat, MatchesCorrectlyRoundedFixedNotation) {
  std::vector<long double> values = {0.0078125L, -0.0078125L, 0.9999995L,  0.99999949999L, 2.5e-7L,
                                     5e-7L,      0x1p-20L,    0x1p63L - 1, 123.4565L,      1e-30L,
                                     -1e-30L,    0.0000005L,  7.0000015L};
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const long double mantissa = static_cast<long double>(state >> 11) / 0x1p53L;
    const int exponent = static_cast<int>((state >> 3) % 80) - 40;
    values.push_back((state & 1 ? -1 : 1) * std::ldexp(mantissa, exponent));
  }
  for (long double v : values) {
    char reference[6000];
    const auto end = std::to_chars(reference, reference + sizeof reference, v, std::chars_format::fixed, 6).ptr;
    std::string expected(reference, end);
    if (expected == "-0.000000") expected = "0.000000";
    ASSERT_EQ(FormatDxfReal(v), expected) << static_cast<double>(v);
  }
}

}  // namespace
}  // namespace hollowtype

namespace hollowtype {
namespace {

// A half circle and back in a straight line: the arc's vertex carries its
// bulge (group 42) after its point, the straight piece's vertex none.
TEST(DxfWriter, ArcPolylineCarriesTheBulgesOfItsArcs) {
  DxfLines lines;
  const std::vector<ArcVertex> halfDisc{{{-1, 0}, 1}, {{1, 0}, 0}};
  AppendArcPolyline(lines, "0", halfDisc);
  EXPECT_EQ(
      lines.Text(),
      "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n     1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 70\r\n     1\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n-1.000000\r\n 20\r\n0.000000\r\n 30\r\n0.0\r\n 42\r\n1.000000\r\n"
      "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n1.000000\r\n 20\r\n0.000000\r\n 30\r\n0.0\r\n"
      "  0\r\nSEQEND\r\n");
}

}  // namespace
}  // namespace hollowtype
