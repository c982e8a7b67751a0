#include "hatch/hatch_harness.h"

#include "dxf/dxf_lines.h"
#include "hatch/hatch_generation.h"
#include "hatch/literal_hatch.h"

namespace hollowtype::test {

HatchOutcome HatchWithProduction(const GlyphCase& glyph) {
  const HatchFamily family = MakeHatchFamily(glyph.input, glyph.penX, glyph.penY, glyph.scale, glyph.widthFactor);
  HatchCrossings crossings;
  for (const auto& contour : glyph.contours) CollectHatchCrossings(contour, family, crossings);
  HatchOutcome outcome;
  for (const HatchCrossing& c : crossings.Recorded()) outcome.crossings.push_back({c.line, c.point});
  JoinHatchCrossings(crossings, family,
                     [&](const TAcadPoint& a, const TAcadPoint& b) { outcome.pieces.push_back({a, b}); });
  DxfLines lines;
  EmitHatchLines(crossings, family, lines, "0");
  outcome.dxf = lines.Text();
  return outcome;
}

HatchOutcome HatchWithLiteralRule(const GlyphCase& glyph) {
  LiteralHatch literal(glyph.input.height, glyph.input.pitch, glyph.penX, glyph.penY, glyph.scale,
                       glyph.widthFactor);
  for (const auto& contour : glyph.contours) literal.CollectContour(contour);
  HatchOutcome outcome;
  for (const auto& c : literal.Crossings()) outcome.crossings.push_back({c.no, c.pt});
  for (const auto& p : literal.Pieces()) outcome.pieces.push_back({p.a, p.b});
  DxfLines lines;
  literal.Emit(lines, "0");
  outcome.dxf = lines.Text();
  return outcome;
}

}  // namespace hollowtype::test
