#pragma once

#include <string>

#include "dxf/dxf_lines.h"
#include "files/file_replacement.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// The lettering as an ASCII DXF R12 file, streamed to `out` as it is made:
// the head, one closed POLYLINE per contour, one LINE per hatch piece, the
// tail. Layer names go into the file in the machine's ANSI code page.
class DxfLetteringWriter final : public LetteringSink {
 public:
  explicit DxfLetteringWriter(ByteSink& out) : lines_(out) {}

  void BeginDrawing(std::string_view versionVariable) override;
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  // Appends the tail and hands everything left to the sink.
  void EndDrawing() override;

 private:
  // The layer as the file spells it; converted once per name, not per entity.
  std::string_view FileLayer(std::string_view layer);

  DxfLines lines_;
  std::string layer_;
  std::string fileLayer_;
  bool haveLayer_ = false;
};

}  // namespace hollowtype
