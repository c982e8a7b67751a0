#include "decoded_outline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace hollowtype::test {
namespace {

Pt ReadPt(const std::uint8_t* p) {
  const GlyphPoint g = PointFxToGlyphPoint(ReadPointFx(p));
  return Pt{g.x, g.y};
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("malformed outline data: " + what);
}

// Reads the records of one contour from `p` to `end`.
std::vector<Record> DecodeRecords(const std::uint8_t* p, const std::uint8_t* end) {
  std::vector<Record> records;
  while (p < end) {
    Require(end - p >= static_cast<std::ptrdiff_t>(kCurveHeaderSize), "truncated record header");
    Record record{ReadU16(p), {}};
    const std::uint16_t count = ReadU16(p + 2);
    p += kCurveHeaderSize;
    Require(end - p >= static_cast<std::ptrdiff_t>(count * kPointFxSize), "record runs past its contour");
    for (std::uint16_t i = 0; i < count; ++i, p += kPointFxSize) record.points.push_back(ReadPt(p));
    records.push_back(record);
  }
  return records;
}

}  // namespace

std::vector<Contour> DecodeOutline(const std::vector<std::uint8_t>& bytes) {
  std::vector<Contour> contours;
  std::size_t at = 0;
  while (at < bytes.size()) {
    Require(bytes.size() - at >= kPolygonHeaderSize, "truncated contour header");
    const std::uint8_t* header = bytes.data() + at;
    const std::uint32_t cb = ReadU32(header);
    Require(ReadU32(header + 4) == kPolygonType, "contour type is not 24");
    Require(cb >= kPolygonHeaderSize && cb <= bytes.size() - at, "contour size out of range");
    contours.push_back(Contour{ReadPt(header + 8), DecodeRecords(header + kPolygonHeaderSize, header + cb)});
    at += cb;
  }
  return contours;
}

std::vector<std::uint8_t> QueryOutline(GlyphSource& source, std::uint32_t code) {
  GlyphRecord glyph;
  source.LoadGlyph(code, glyph);
  if (!glyph.hasOutline) ADD_FAILURE() << "U+" << std::hex << code << " has no outline form";
  return glyph.outline;
}

Record Line(std::vector<Pt> points) { return Record{kPrimLine, std::move(points)}; }
Record QSpline(std::vector<Pt> points) { return Record{kPrimQSpline, std::move(points)}; }
Record CSpline(std::vector<Pt> points) { return Record{kPrimCSpline, std::move(points)}; }

void PrintTo(const Pt& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

void PrintTo(const Record& r, std::ostream* os) {
  *os << (r.type == kPrimLine      ? "LINE"
          : r.type == kPrimQSpline ? "QSPLINE"
          : r.type == kPrimCSpline ? "CSPLINE"
                                   : "?")
      << "[";
  for (const Pt& p : r.points) PrintTo(p, os);
  *os << "]";
}

void PrintTo(const Contour& c, std::ostream* os) {
  *os << "start ";
  PrintTo(c.start, os);
  for (const Record& r : c.records) {
    *os << " ";
    PrintTo(r, os);
  }
}

}  // namespace hollowtype::test
