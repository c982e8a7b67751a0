#include "outline/outline_glyph.h"

#include <cmath>
#include <vector>

#include "hatch/hatch_generation.h"
#include "lettering/six_decimals.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

void MapContour(const ContourPoints& contour, const OutlineSettings& settings, PenPosition pen,
                std::vector<DrawingPoint>& mapped) {
  mapped.clear();
  for (const GlyphPoint& p : contour.Points()) {
    const DrawingPoint d = GlyphToDrawing(p, settings, pen);
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
      throw InvalidCoordinateError(
          Tr("文字の座標が大きすぎて数値になりません。文字高さ・横幅係数・傾斜角度の値を確かめてください。"));
    }
    mapped.push_back(d);
  }
}

}  // namespace

void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings) {
  GlyphRecord glyph;
  output.glyphs.LoadGlyph(code, glyph);
  OutlineGlyph(output, glyph, pen, settings);
}

void OutlineGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings) {
  if (!glyph.hasOutline) return;

  std::optional<HatchFamily> family;
  HatchCrossings crossings;
  if (output.hatch) family = MakeHatchFamily(*output.hatch, pen.x, pen.y, settings.Scale, settings.WidthFactor);

  std::vector<DrawingPoint> mapped;
  WalkGlyphContours(glyph.outline, settings.Divisions, [&](const ContourPoints& contour) {
    MapContour(contour, settings, pen, mapped);
    if (!output.noOutline) output.sink.Contour(output.layerName, mapped);
    if (family) CollectHatchCrossings(mapped, *family, crossings);
  });
  if (family) EmitHatchLines(crossings, *family, output.sink, output.layerName);
}

}  // namespace hollowtype
