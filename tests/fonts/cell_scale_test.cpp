// Font units to glyph units: the cell span maps to 200 pixels, rounded half
// away from zero in integer arithmetic.

#include "fonts/cell_scale.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "fonts/glyph_shape.h"

namespace hollowtype {
namespace {

constexpr std::int64_t Units(std::int64_t n) { return n * kSubunitsPerFontUnit; }

struct FixedCase {
  std::int64_t span;
  std::int64_t subunits;
  Fixed expected;
};

TEST(CellScaleTest, ToFixedRoundsHalfAwayFromZero) {
  // A span of 2^20 font units gives 12.5 FIXED units per font unit.
  const FixedCase cases[] = {
      {200, Units(140), 140 * 65536}, {200, Units(-40), -40 * 65536}, {200, 1, 1024},  // 1/64 unit
      {1000, Units(1), 13107},                                                         // 13107.2
      {250, Units(1), 52429},                                                          // 52428.8
      {250, Units(-1), -52429},                                                        // not truncated to -52428
      {250, Units(3), 157286},                                                         // 157286.4
      {1 << 20, Units(1), 13},                                                         // 12.5 up
      {1 << 20, Units(-1), -13},                                                       // -12.5 away from zero
      {1 << 20, Units(3), 38},                                                         // 37.5
      {3, Units(1), 4369067},                                                          // 4369066.67
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(CellScale(c.span).ToFixed(c.subunits), c.expected) << c.span << " " << c.subunits;
  }
}

TEST(CellScaleTest, MidpointIsRoundedOnce) {
  const CellScale scale(1 << 20);                            // 12.5 per font unit
  EXPECT_EQ(scale.MidpointToFixed(Units(0), Units(1)), 6);   // 6.25; 13 / 2 rounded would be 7
  EXPECT_EQ(scale.MidpointToFixed(Units(1), Units(2)), 19);  // 18.75
  EXPECT_EQ(scale.MidpointToFixed(Units(-1), Units(-2)), -19);
  EXPECT_EQ(scale.MidpointToFixed(Units(1), Units(1)), 13);  // 12.5, like ToFixed
}

TEST(CellScaleTest, ToPixelsRoundsHalfAwayFromZero) {
  const CellScale half(400);  // half a pixel per font unit
  EXPECT_EQ(half.ToPixels(Units(1)), 1);
  EXPECT_EQ(half.ToPixels(Units(-1)), -1);
  EXPECT_EQ(half.ToPixels(Units(3)), 2);
  EXPECT_EQ(CellScale(250).ToPixels(Units(7)), 6);           // 5.6, not truncated
  EXPECT_EQ(CellScale(250).ToPixels(Units(3)), 2);           // 2.4
  EXPECT_EQ(CellScale(200).ToPixels(Units(160) + 21), 160);  // 160.33
}

TEST(CellScaleTest, NonPositiveSpanDoesNotDivideByZero) { EXPECT_EQ(CellScale(0).ToFixed(Units(1)), 200 * 65536); }

// The low half is an unsigned fraction added to the signed high half, so a
// negative value with a fraction is *above* its integer part.
TEST(FixedToDoubleTest, AddsUnsignedFractionToSignedValue) {
  struct BitsCase {
    std::uint32_t bits;
    double value;
  };
  const BitsCase cases[] = {
      {0x00000000u, 0.0},         {0x00018000u, 1.5},      {0xFFFF8000u, -0.5},
      {0xFFFE4000u, -1.75},       {0x80000000u, -32768.0}, {0x7FFFFFFFu, 32768.0 - 1.0 / 65536},
      {0x00000001u, 1.0 / 65536},
  };
  for (const BitsCase& c : cases) {
    EXPECT_EQ(FixedToDouble(static_cast<Fixed>(c.bits)), c.value) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace hollowtype
