#include "outline/glyph_walk.h"

#include <algorithm>
#include <vector>

#include "outline/curve_flattening.h"
#include "outline/native_outline.h"

namespace hollowtype {
namespace {

// The record's points, converted to glyph units, into `points` (reused from
// record to record so that reading allocates only for the longest record).
void ReadRecordPoints(const std::uint8_t* first, std::size_t count, std::vector<GlyphPoint>& points) {
  points.resize(count);
  for (std::size_t i = 0; i < count; ++i) points[i] = PointFxToGlyphPoint(ReadPointFx(first + i * kPointFxSize));
}

// Adds one record's points to the contour; returns false for a record type
// this walk does not know, which ends the contour and the glyph.
bool AddRecord(std::uint16_t type, const std::vector<GlyphPoint>& points, std::int32_t divisions,
               GlyphPoint& current, ContourPoints& contour) {
  switch (type) {
    case kPrimLine:
      for (const GlyphPoint& p : points) contour.Append(p);
      break;
    case kPrimQSpline:
      FlattenQuadraticRecord(current, points, divisions, contour);
      break;
    case kPrimCSpline:
      FlattenCubicRecord(current, points, divisions, contour);
      break;
    default:
      return false;
  }
  if (!points.empty()) current = points.back();
  return true;
}

// A contour that does not end at its start point is closed by appending the
// last point read, unless the contour already holds it. The closing segment
// itself is the POLYLINE's closed flag.
void CloseContour(ContourPoints& contour, GlyphPoint current) {
  const GlyphPoint start = contour.Start();
  if ((current.x != start.x || current.y != start.y) && !contour.ContainsPoint(current)) {
    contour.Append(start);
    contour.Append(current);
  }
}

// Reads the records of the contour whose header starts at `header`. Returns
// false when the walk must end after this contour: an unknown record type, or
// a record that runs past its contour or the data.
bool ReadContourRecords(std::span<const std::uint8_t> data, std::size_t header, std::int32_t divisions,
                        GlyphPoint& current, ContourPoints& contour) {
  std::vector<GlyphPoint> points;
  const std::uint32_t cb = ReadU32(&data[header]);
  const std::size_t contourEnd = std::min<std::size_t>(header + cb, data.size());
  std::size_t at = header + kPolygonHeaderSize;
  std::int64_t left = static_cast<std::int64_t>(cb) - static_cast<std::int64_t>(kPolygonHeaderSize);
  while (left > 0) {
    if (at + kCurveHeaderSize > contourEnd) return false;
    const std::uint16_t type = ReadU16(&data[at]);
    const std::size_t count = ReadU16(&data[at + 2]);
    const std::size_t recordSize = kCurveHeaderSize + kPointFxSize * count;
    if (at + recordSize > contourEnd) return false;
    ReadRecordPoints(&data[at + kCurveHeaderSize], count, points);
    if (!AddRecord(type, points, divisions, current, contour)) return false;
    at += recordSize;
    left -= static_cast<std::int64_t>(recordSize);
  }
  return cb >= kPolygonHeaderSize;
}

}  // namespace

void WalkGlyphContours(std::span<const std::uint8_t> data, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour) {
  std::size_t header = 0;
  while (header + kPolygonHeaderSize <= data.size() && ReadU32(&data[header + 4]) == kPolygonType) {
    const GlyphPoint start = PointFxToGlyphPoint(ReadPointFx(&data[header + 8]));
    ContourPoints contour(start);
    GlyphPoint current = start;
    const bool goOn = ReadContourRecords(data, header, divisions, current, contour);
    CloseContour(contour, current);
    onContour(contour);
    if (!goOn) break;
    header += ReadU32(&data[header]);
  }
}

void WalkGlyphContours(GlyphSource& glyphs, std::uint32_t code, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour) {
  GlyphRecord glyph;
  glyphs.LoadGlyph(code, glyph);
  if (glyph.hasOutline) WalkGlyphContours(glyph.outline, divisions, onContour);
}

std::vector<std::vector<GlyphPoint>> ReadFlattenedContours(GlyphSource& glyphs, std::uint32_t code,
                                                           std::int32_t divisions) {
  std::vector<std::vector<GlyphPoint>> contours;
  WalkGlyphContours(glyphs, code, divisions,
                    [&](const ContourPoints& contour) { contours.push_back(contour.Points()); });
  return contours;
}

}  // namespace hollowtype
