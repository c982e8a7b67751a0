/*
 * Converts between 16.16 fixed-point numbers and doubles, decodes little-endian outline bytes, and
 * builds such bytes contour by contour. The builder appends to one buffer: a contour's header goes
 * in with a zero size, its records follow, and closing the contour goes back to fill the size in.
 */
#include "outline/native_outline.h"

#include <cmath>
#include <limits>

namespace hollowtype {

// The high half carries the sign and the low half only adds: -0.5 is 0xFFFF8000, read as -1 +
// 32768 / 65536.
double FixedToDouble(Fixed f) {
  const auto bits = static_cast<std::uint32_t>(f);
  const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16));
  const auto fract = static_cast<std::uint16_t>(bits & 0xFFFFu);
  return static_cast<double>(value) + static_cast<double>(fract) / 65536.0;
}

Fixed DoubleToFixed(double x) {
  // Out-of-range values (and NaN) would be undefined behaviour in the cast;
  // they saturate instead. The engine only converts small constants.
  const double scaled = std::trunc(x * 65536.0);
  // NaN fails both comparisons below and would reach the cast, so it is caught first.
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<Fixed>::max())) return std::numeric_limits<Fixed>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<Fixed>::min())) return std::numeric_limits<Fixed>::min();
  return static_cast<Fixed>(scaled);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  // Each byte is widened before its shift; as an int, a top byte of 128 or more would run into the
  // sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

PointFx ReadPointFx(const std::uint8_t* p) {
  return PointFx{static_cast<Fixed>(ReadU32(p)), static_cast<Fixed>(ReadU32(p + 4))};
}

GlyphPoint PointFxToGlyphPoint(PointFx p) {
  return GlyphPoint{FixedToDouble(p.x), FixedToDouble(p.y)};
}

void NativeOutlineBuilder::BeginContour(PointFx start) {
  // The previous contour's size must be filled in before contourStart_ moves on.
  EndContour();
  contourStart_ = bytes_.size();
  contourOpen_ = true;
  PutU32(0);  // cb, written by EndContour
  PutU32(kPolygonType);
  PutPoint(start);
}

void NativeOutlineBuilder::AddRecord(std::uint16_t type, std::span<const PointFx> points) {
  PutU16(type);
  PutU16(static_cast<std::uint16_t>(points.size()));
  for (const PointFx& p : points) PutPoint(p);
}

void NativeOutlineBuilder::EndContour() {
  if (!contourOpen_) return;
  // The size includes the header: with one record of two points it is 16 + 4 + 2 * 8 = 36.
  const auto cb = static_cast<std::uint32_t>(bytes_.size() - contourStart_);
  for (int i = 0; i < 4; ++i) bytes_[contourStart_ + i] = static_cast<std::uint8_t>(cb >> (8 * i));
  contourOpen_ = false;
}

const std::vector<std::uint8_t>& NativeOutlineBuilder::Bytes() {
  EndContour();
  return bytes_;
}

void NativeOutlineBuilder::PutU16(std::uint16_t v) {
  bytes_.push_back(static_cast<std::uint8_t>(v));
  bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void NativeOutlineBuilder::PutU32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void NativeOutlineBuilder::PutPoint(PointFx p) {
  PutU32(static_cast<std::uint32_t>(p.x));
  PutU32(static_cast<std::uint32_t>(p.y));
}

}  // namespace hollowtype
