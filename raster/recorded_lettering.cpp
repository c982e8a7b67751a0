#include "raster/recorded_lettering.h"

#include <algorithm>
#include <charconv>

#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

FilePoint AsWritten(const DrawingPoint& point) { return {AsWrittenInFiles(point.x), AsWrittenInFiles(point.y)}; }

void Include(LetteringExtent& extent, const FilePoint& point) {
  if (extent.empty) {
    extent = {point.x, point.y, point.x, point.y, false};
    return;
  }
  extent.left = std::min(extent.left, point.x);
  extent.right = std::max(extent.right, point.x);
  extent.bottom = std::min(extent.bottom, point.y);
  extent.top = std::max(extent.top, point.y);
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
    for (const FilePoint& point : contour) Include(extent, point);
  }
  for (const FileLine& line : lettering.hatchLines) {
    Include(extent, line.from);
    Include(extent, line.to);
  }
  return extent;
}

void LetteringRecorder::BeginDrawing(std::string_view) { lettering_ = {}; }

void LetteringRecorder::Contour(std::string_view, std::span<const DrawingPoint> points) {
  std::vector<FilePoint>& contour = lettering_.contours.emplace_back();
  contour.reserve(points.size());
  for (const DrawingPoint& point : points) contour.push_back(AsWritten(point));
}

void LetteringRecorder::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  for (const HatchPiece& piece : pieces) lettering_.hatchLines.push_back({AsWritten(piece.from), AsWritten(piece.to)});
}

void LetteringRecorder::EndDrawing() {}

}  // namespace hollowtype
