#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/plane_box.h"
#include "geometry/plane_point.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// A point of recorded lettering: the coordinates as the lettering file holds
// them, rounded to six decimals.
using FilePoint = PlanePoint;

struct FileLine {
  FilePoint from;
  FilePoint to;
};

// The lettering of a run kept in memory instead of written: its closed
// contours and its hatch lines, each point as the DXF and SVG files write it
// (six decimals), so that a picture of it shows exactly the file's geometry;
// a contour's arcs are recorded as fine chords between its vertices.
struct RecordedLettering {
  std::vector<std::vector<FilePoint>> contours;
  std::vector<FileLine> hatchLines;
};

// The smallest rectangle holding every point, in drawing units; empty when
// there is no point.
using LetteringExtent = PlaneBox;

LetteringExtent ExtentOf(const RecordedLettering& lettering);

// `value` rounded to six decimals, as the lettering files write it.
double AsWrittenInFiles(long double value);

// A lettering sink that records the lettering (every layer alike).
class LetteringRecorder final : public LetteringSink {
 public:
  void BeginDrawing(std::string_view versionVariable) override;
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  void EndDrawing() override;

  const RecordedLettering& Lettering() const { return lettering_; }
  RecordedLettering Take() { return std::move(lettering_); }

 private:
  RecordedLettering lettering_;
};

}  // namespace hollowtype
