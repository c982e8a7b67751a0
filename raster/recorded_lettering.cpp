#include "raster/recorded_lettering.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"
#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

FilePoint AsWritten(const DrawingPoint& point) { return {AsWrittenInFiles(point.x), AsWrittenInFiles(point.y)}; }

// An arc is drawn as chords a degree of its sweep apart: for a letter a metre
// tall at 600 dots per inch the chord strays from the arc by under a pixel.
constexpr long double kChordSweep = std::numbers::pi_v<long double> / 180;

// The points of the arc of `bulge` from `from` to `to`, after `from` and
// before `to`.
void AddArcPoints(const DrawingPoint& from, const DrawingPoint& to, double bulge, std::vector<FilePoint>& contour) {
  if (bulge == 0 || (from.x == to.x && from.y == to.y)) return;
  const BulgeArc arc = ArcOfBulge(from, to, bulge);
  const long double chords = std::ceil(std::fabs(arc.sweep) / kChordSweep);
  for (long double i = 1; i < chords; ++i) contour.push_back(AsWritten(PointOnArc(arc, i / chords)));
}

}  // namespace

double AsWrittenInFiles(long double value) {
  // The decimal text the writers put in the file, read back as a reader
  // reads it (the nearest double).
  char text[kSixDecimalsRoom];
  char* end = WriteSixDecimals(text, value);
  double read = 0;
  std::from_chars(text, end, read);
  return read;
}

LetteringExtent ExtentOf(const RecordedLettering& lettering) {
  LetteringExtent extent;
  for (const std::vector<FilePoint>& contour : lettering.contours) {
    for (const FilePoint& point : contour) extent.Add(point);
  }
  for (const FileLine& line : lettering.hatchLines) {
    extent.Add(line.from);
    extent.Add(line.to);
  }
  return extent;
}

void LetteringRecorder::BeginDrawing(std::string_view) { lettering_ = {}; }

void LetteringRecorder::Contour(std::string_view, std::span<const DrawingPoint> points) {
  std::vector<FilePoint>& contour = lettering_.contours.emplace_back();
  contour.reserve(points.size());
  for (const DrawingPoint& point : points) contour.push_back(AsWritten(point));
}

void LetteringRecorder::ArcContour(std::string_view, std::span<const ArcVertex> vertices) {
  std::vector<FilePoint>& contour = lettering_.contours.emplace_back();
  contour.reserve(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const ArcVertex& vertex = vertices[i];
    contour.push_back(AsWritten(vertex.at));
    AddArcPoints(vertex.at, vertices[(i + 1) % vertices.size()].at, vertex.bulge, contour);
  }
}

void LetteringRecorder::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  for (const HatchPiece& piece : pieces) lettering_.hatchLines.push_back({AsWritten(piece.from), AsWritten(piece.to)});
}

void LetteringRecorder::EndDrawing() {}

}  // namespace hollowtype
