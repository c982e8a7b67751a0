#pragma once

#include <string>
#include <vector>

#include "files/file_replacement.h"
#include "geometry/plane_box.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// The lettering as an SVG document: one <path> per contour (no fill, a
// stroke; arcs as elliptical-arc commands of one radius), the hatch pieces of a glyph as one <path> of moves and lines,
// a <g> group per layer (an Inkscape layer too). One drawing unit is one millimetre; y points down as SVG expects, so
// every y is negated; the viewBox is the lettering's bounds with a small margin. Coordinates have six decimals, exactly
// as in the DXF file. The viewBox is known only at the end, so the document is kept until EndDrawing writes it to `out`
// in one go.
class SvgLetteringWriter final : public LetteringSink {
 public:
  explicit SvgLetteringWriter(ByteSink& out) : out_(out) {}

  void BeginDrawing(std::string_view versionVariable) override;
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  void EndDrawing() override;

 private:
  struct Layer {
    std::string name;
    std::string paths;
  };

  std::string& PathsOf(std::string_view layer);
  void AppendPoint(std::string& paths, char command, const DrawingPoint& p);
  void AppendArc(std::string& paths, const ArcVertex& from, const DrawingPoint& to);

  ByteSink& out_;
  std::vector<Layer> layers_;
  ExtendedBox bounds_;  // the extent of everything drawn, in SVG coordinates (y down)
};

}  // namespace hollowtype
