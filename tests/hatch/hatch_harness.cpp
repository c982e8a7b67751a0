/*
 * Puts two hatching implementations behind the same signature and brings their results into one
 * form, so that tests can run on either or compare both. Each function feeds in the contours in
 * order, copies out crossings and pieces, and then has the lines emitted into a sink that keeps
 * their DXF text.
 */
#include "hatch/hatch_harness.h"

#include "dxf/dxf_entities.h"
#include "dxf/dxf_lines.h"
#include "hatch/hatch_generation.h"
#include "literal/literal_hatch.h"

namespace hollowtype::test {
namespace {

// The hatch pieces as the DXF writer puts them into a file: one LINE each.
class DxfLineText final : public LetteringSink {
 public:
  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view, std::span<const DrawingPoint>) override {}
  void ArcContour(std::string_view, std::span<const ArcVertex>) override {}
  // The qualified name is needed because the test namespace has its own HatchPiece, with a and b
  // instead of from and to.
  void HatchPieces(std::string_view layer, std::span<const hollowtype::HatchPiece> pieces) override {
    for (const hollowtype::HatchPiece& p : pieces) AppendLine(lines_, layer, p.from.x, p.from.y, p.to.x, p.to.y);
  }
  void EndDrawing() override {}
  std::string Text() const { return lines_.Text(); }

 private:
  DxfLines lines_;
};

}  // namespace

HatchOutcome HatchWithProduction(const GlyphCase& glyph) {
  const HatchFamily family = MakeHatchFamily(glyph.input, glyph.penX, glyph.penY, glyph.scale, glyph.widthFactor);
  HatchCrossings crossings;
  // All contours share one collection, since the vertex rule looks at the crossing recorded just
  // before, even across contours.
  for (const auto& contour : glyph.contours) CollectHatchCrossings(contour, family, crossings);
  HatchOutcome outcome;
  for (const HatchCrossing& c : crossings.Recorded()) outcome.crossings.push_back({c.line, c.point});
  JoinHatchCrossings(crossings, family, [&](const ExtendedPoint& a, const ExtendedPoint& b) {
    outcome.pieces.push_back({a, b});
  });
  DxfLineText lines;
  // Goes through the emitting code instead of reusing the pieces above, so the text tests that
  // path as well.
  EmitHatchLines(crossings, family, lines, "0");
  outcome.dxf = lines.Text();
  return outcome;
}

HatchOutcome HatchWithLiteralRule(const GlyphCase& glyph) {
  LiteralHatch literal(glyph.input.height, glyph.input.pitch, glyph.penX, glyph.penY, glyph.scale, glyph.widthFactor);
  for (const auto& contour : glyph.contours) literal.CollectContour(contour);
  HatchOutcome outcome;
  for (const auto& c : literal.Crossings()) outcome.crossings.push_back({c.no, c.pt});
  for (const auto& p : literal.Pieces()) outcome.pieces.push_back({p.a, p.b});
  DxfLineText lines;
  literal.Emit(lines, "0");
  outcome.dxf = lines.Text();
  return outcome;
}

}  // namespace hollowtype::test
