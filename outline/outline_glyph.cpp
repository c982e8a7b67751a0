#include "outline/outline_glyph.h"

#include <cmath>
#include <vector>

#include "dxf/dxf_entities.h"
#include "dxf/dxf_group_writer.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"

namespace hollowtype {
namespace {

void MapContour(const ContourPoints& contour, const OutlineSettings& settings, PenPosition pen,
                std::vector<DrawingPoint>& mapped) {
  mapped.clear();
  for (const GlyphPoint& p : contour.Points()) {
    const DrawingPoint d = GlyphToDrawing(p, settings, pen);
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
      throw InvalidCoordinateError(
          "文字の座標が大きすぎて数値になりません。文字高さ・横幅係数・傾斜角度の値を確かめてください。");
    }
    mapped.push_back(d);
  }
}

}  // namespace

void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings) {
  if (output.drawingMode && output.drawing != nullptr) output.drawing->ProbeIntelliCad();
  if (!output.writingDxf) return;

  std::optional<HatchFamily> family;
  HatchCrossings crossings;
  if (output.hatch) family = MakeHatchFamily(*output.hatch, pen.x, pen.y, settings.Scale, settings.WidthFactor);

  std::vector<DrawingPoint> mapped;
  WalkGlyphContours(output.glyphs, code, settings.Divisions, [&](const ContourPoints& contour) {
    MapContour(contour, settings, pen, mapped);
    if (!output.noOutline) AppendPolyline(output.dxf, output.layerName, mapped);
    if (family) CollectHatchCrossings(mapped, *family, crossings);
  });
  if (family) EmitHatchLines(crossings, *family, output.dxf, output.layerName);
}

}  // namespace hollowtype
