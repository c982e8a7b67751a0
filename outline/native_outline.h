#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "outline/outline_types.h"

namespace hollowtype {

// The native TrueType outline layout, little-endian:
//   contour:  TTPOLYGONHEADER { u32 cb; u32 dwType (24); POINTFX pfxStart; }   16 bytes
//             followed by records up to cb bytes after the header's start
//   record:   TTPOLYCURVE { u16 wType; u16 cpfx; POINTFX apfx[cpfx]; }        4 + 8 * cpfx bytes
//   POINTFX:  FIXED x; FIXED y;   FIXED: u16 fract; i16 value  (16.16)
inline constexpr std::uint32_t kPolygonType = 24;      // TT_POLYGON_TYPE
inline constexpr std::uint16_t kPrimLine = 1;          // TT_PRIM_LINE
inline constexpr std::uint16_t kPrimQSpline = 2;       // TT_PRIM_QSPLINE
inline constexpr std::uint16_t kPrimCSpline = 3;       // TT_PRIM_CSPLINE
inline constexpr std::size_t kPolygonHeaderSize = 16;
inline constexpr std::size_t kCurveHeaderSize = 4;
inline constexpr std::size_t kPointFxSize = 8;

// FIXED 16.16 as its raw 32-bit pattern: high 16 bits value, low 16 bits fract.
using Fixed = std::int32_t;

// value + fract / 65536, exact.
double FixedToDouble(Fixed f);
// x * 65536 truncated toward zero.
Fixed DoubleToFixed(double x);

struct PointFx {
  Fixed x = 0;
  Fixed y = 0;
};

// Little-endian readers over a byte buffer; the caller checks the bounds.
std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
PointFx ReadPointFx(const std::uint8_t* p);
GlyphPoint PointFxToGlyphPoint(PointFx p);

// Builds outline data in the native layout: used by the font adapter to answer
// GlyphSource::GlyphOutline and by tests to make fixture bytes.
class NativeOutlineBuilder {
 public:
  void BeginContour(PointFx start);
  void AddRecord(std::uint16_t type, std::span<const PointFx> points);
  // Writes the pending contour's cb. Called by Bytes() and BeginContour().
  void EndContour();
  const std::vector<std::uint8_t>& Bytes();

 private:
  void PutU16(std::uint16_t v);
  void PutU32(std::uint32_t v);
  void PutPoint(PointFx p);
  std::vector<std::uint8_t> bytes_;
  std::size_t contourStart_ = 0;
  bool contourOpen_ = false;
};

}  // namespace hollowtype
