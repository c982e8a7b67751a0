// The FIXED conversions, little-endian readers and the outline builder.

#include "outline/native_outline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace hollowtype {
namespace {

struct FixedCase {
  std::uint32_t bits;
  double value;
};

// The low half is an unsigned fraction added to the signed high half, so a
// negative value with a fraction is *above* its integer part.
TEST(FixedToDoubleTest, AddsUnsignedFractionToSignedValue) {
  const FixedCase cases[] = {
      {0x00000000u, 0.0},         {0x00018000u, 1.5},      {0xFFFF8000u, -0.5},
      {0xFFFE4000u, -1.75},       {0x80000000u, -32768.0}, {0x7FFFFFFFu, 32768.0 - 1.0 / 65536},
      {0x00000001u, 1.0 / 65536},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FixedToDouble(static_cast<Fixed>(c.bits)), c.value) << std::hex << c.bits;
  }
}

TEST(DoubleToFixedTest, TruncatesTowardZero) {
  const FixedCase cases[] = {
      {0x00010000u, 1.0},          {0x00018000u, 1.5},
      {0xFFFF8000u, -0.5},         {0x00000001u, 1.9 / 65536},  // not rounded up to 2
      {0xFFFFFFFFu, -1.9 / 65536},                              // toward zero, not down to -2
      {0x00000000u, 0.9 / 65536},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(DoubleToFixed(c.value)), c.bits) << c.value;
  }
}

TEST(DoubleToFixedTest, SaturatesOutOfRange) {
  EXPECT_EQ(DoubleToFixed(1e9), std::numeric_limits<Fixed>::max());
  EXPECT_EQ(DoubleToFixed(-1e9), std::numeric_limits<Fixed>::min());
}

TEST(ReadersTest, ReadLittleEndian) {
  const std::uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0x00, 0x80, 0xFF, 0xFF};
  EXPECT_EQ(ReadU16(bytes), 0x1234);
  EXPECT_EQ(ReadU32(bytes), 0x56781234u);
  const PointFx p = ReadPointFx(bytes);
  EXPECT_EQ(static_cast<std::uint32_t>(p.x), 0x56781234u);
  EXPECT_EQ(static_cast<std::uint32_t>(p.y), 0xFFFF8000u);
  const GlyphPoint g = PointFxToGlyphPoint(p);
  EXPECT_EQ(g.x, 0x5678 + 0x1234 / 65536.0);
  EXPECT_EQ(g.y, -0.5);
}

// Two contours, byte for byte: each header's cb covers the header and the
// records up to the next header.
TEST(NativeOutlineBuilderTest, WritesHeadersAndRecordsLittleEndian) {
  NativeOutlineBuilder builder;
  builder.BeginContour(PointFx{0x00010000, static_cast<Fixed>(0xFFFF8000u)});
  const PointFx line[] = {{0x00020000, 0}};
  builder.AddRecord(kPrimLine, line);
  builder.BeginContour(PointFx{0, 0});
  const PointFx spline[] = {{0x00004000, 0x00030000}, {0, 0}};
  builder.AddRecord(kPrimQSpline, spline);
  builder.BeginContour(PointFx{0x00050000, 0x00050000});  // a contour with no records

  const std::vector<std::uint8_t> expected = {
      0x1C, 0, 0, 0, 24, 0,    0, 0, 0, 0, 1, 0, 0x00, 0x80, 0xFF, 0xFF,              // cb 28, type, (1, -0.5)
      1,    0, 1, 0, 0,  0,    2, 0, 0, 0, 0, 0,                                      // LINE [(2, 0)]
      0x24, 0, 0, 0, 24, 0,    0, 0, 0, 0, 0, 0, 0,    0,    0,    0,                 // cb 36, type, (0, 0)
      2,    0, 2, 0, 0,  0x40, 0, 0, 0, 0, 3, 0, 0,    0,    0,    0,    0, 0, 0, 0,  // QSPLINE [(0.25, 3) (0, 0)]
      0x10, 0, 0, 0, 24, 0,    0, 0, 0, 0, 5, 0, 0,    0,    5,    0,                 // cb 16, type, (5, 5)
  };
  EXPECT_EQ(builder.Bytes(), expected);
  EXPECT_EQ(builder.Bytes(), expected);  // asking again changes nothing
}

TEST(NativeOutlineBuilderTest, EmptyBuilderHasNoBytes) {
  NativeOutlineBuilder builder;
  EXPECT_TRUE(builder.Bytes().empty());
}

}  // namespace
}  // namespace hollowtype
