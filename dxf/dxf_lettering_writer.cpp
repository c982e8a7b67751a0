/*
 * Turns lettering calls into DXF entities appended to lines_, which streams them on to the sink.
 * BeginDrawing has to come first and EndDrawing last, since they open and close the ENTITIES
 * section that the other calls fill.
 */
#include "dxf/dxf_lettering_writer.h"

#include "dxf/dxf_entities.h"
#include "text/ansi_code_page.h"

namespace hollowtype {

void DxfLetteringWriter::BeginDrawing(std::string_view versionVariable) { AppendDxfHead(lines_, versionVariable); }

void DxfLetteringWriter::Contour(std::string_view layer, std::span<const DrawingPoint> points) {
  AppendPolyline(lines_, FileLayer(layer), points);
}

void DxfLetteringWriter::ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) {
  AppendArcPolyline(lines_, FileLayer(layer), vertices);
}

void DxfLetteringWriter::HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) {
  const std::string_view fileLayer = FileLayer(layer);
  for (const HatchPiece& piece : pieces) {
    AppendLine(lines_, fileLayer, piece.from.x, piece.from.y, piece.to.x, piece.to.y);
  }
}

void DxfLetteringWriter::EndDrawing() {
  AppendDxfTail(lines_);
  lines_.Flush();
}

std::string_view DxfLetteringWriter::FileLayer(std::string_view layer) {
  if (!haveLayer_ || layer != layer_) {
    haveLayer_ = true;
    layer_ = layer;
    fileLayer_ = IsAscii(layer) ? layer_ : Utf8ToAnsi(layer);
  }
  // The view points into fileLayer_, so it holds only until a call with a different layer name.
  return fileLayer_;
}

}  // namespace hollowtype
