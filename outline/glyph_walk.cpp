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

bool KnownRecordType(std::uint16_t type) { return type == kPrimLine || type == kPrimQSpline || type == kPrimCSpline; }

// Reads the records of the contour whose header starts at `header`, handing
// each to `record(type, current, points)`; `current` is the last point read
// before the record. Returns false when the walk must end after this contour:
// an unknown record type, or a record that runs past its contour or the data.
template <class Record>
bool ReadContourRecords(std::span<const std::uint8_t> data, std::size_t header, GlyphPoint& current, Record record) {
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
    if (!KnownRecordType(type)) return false;
    ReadRecordPoints(&data[at + kCurveHeaderSize], count, points);
    record(type, current, std::span<const GlyphPoint>(points));
    if (!points.empty()) current = points.back();
    at += recordSize;
    left -= static_cast<std::int64_t>(recordSize);
  }
  return cb >= kPolygonHeaderSize;
}

// Walks the contours: `contour(start, readRecords)` runs once per contour,
// and `readRecords(record)` reads its records into `record`, returning the
// last point read and whether the walk goes on.
template <class Contour>
void WalkContours(std::span<const std::uint8_t> data, Contour contour) {
  std::size_t header = 0;
  while (header + kPolygonHeaderSize <= data.size() && ReadU32(&data[header + 4]) == kPolygonType) {
    const GlyphPoint start = PointFxToGlyphPoint(ReadPointFx(&data[header + 8]));
    bool goOn = true;
    contour(start, [&](auto record) {
      GlyphPoint current = start;
      goOn = ReadContourRecords(data, header, current, record);
      return current;
    });
    if (!goOn) break;
    header += ReadU32(&data[header]);
  }
}

// Adds one record's points to the contour.
void AddRecord(std::uint16_t type, GlyphPoint current, std::span<const GlyphPoint> points, std::int32_t divisions,
               ContourPoints& contour) {
  switch (type) {
    case kPrimLine:
      for (const GlyphPoint& p : points) contour.Append(p);
      break;
    case kPrimQSpline: FlattenQuadraticRecord(current, points, divisions, contour); break;
    case kPrimCSpline: FlattenCubicRecord(current, points, divisions, contour); break;
  }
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

bool SamePoint(GlyphPoint a, GlyphPoint b) { return a.x == b.x && a.y == b.y; }

// Adds one record's pieces to the curve contour. A record that leaves points
// over (a cubic record not made of whole pieces, a quadratic record of one
// point) runs on in a straight line to its last point.
void AddPieces(std::uint16_t type, GlyphPoint current, std::span<const GlyphPoint> points,
               CurveContour<GlyphPoint>& contour) {
  using Piece = CurvePiece<GlyphPoint>;
  switch (type) {
    case kPrimLine:
      for (const GlyphPoint& p : points) contour.pieces.push_back(Piece{PieceKind::kLine, {}, {}, p});
      return;
    case kPrimQSpline:
      ForEachQuadraticPiece(current, points, [&](GlyphPoint, GlyphPoint control, GlyphPoint end) {
        contour.pieces.push_back(Piece{PieceKind::kQuadratic, control, {}, end});
      });
      break;
    case kPrimCSpline:
      ForEachCubicPiece(current, points, [&](GlyphPoint, GlyphPoint c1, GlyphPoint c2, GlyphPoint end) {
        contour.pieces.push_back(Piece{PieceKind::kCubic, c1, c2, end});
      });
      break;
  }
  if (points.empty()) return;
  const GlyphPoint reached = contour.pieces.empty() ? contour.start : contour.pieces.back().end;
  if (!SamePoint(reached, points.back())) contour.pieces.push_back(Piece{PieceKind::kLine, {}, {}, points.back()});
}

}  // namespace

void WalkGlyphContours(std::span<const std::uint8_t> data, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour) {
  WalkContours(data, [&](GlyphPoint start, auto readRecords) {
    ContourPoints contour(start);
    const GlyphPoint current =
        readRecords([&](std::uint16_t type, GlyphPoint from, std::span<const GlyphPoint> points) {
          AddRecord(type, from, points, divisions, contour);
        });
    CloseContour(contour, current);
    onContour(contour);
  });
}

void WalkGlyphCurves(std::span<const std::uint8_t> data,
                     const std::function<void(const CurveContour<GlyphPoint>&)>& onContour) {
  CurveContour<GlyphPoint> contour;
  WalkContours(data, [&](GlyphPoint start, auto readRecords) {
    contour.start = start;
    contour.pieces.clear();
    readRecords([&](std::uint16_t type, GlyphPoint from, std::span<const GlyphPoint> points) {
      AddPieces(type, from, points, contour);
    });
    onContour(contour);
  });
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
