#include "outline/glyph_walk.h"

#include "outline/curve_flattening.h"

namespace hollowtype {
namespace {

// Adds the points of one piece starting at `from` to the contour.
void AddPiece(GlyphPoint from, const CurvePiece<GlyphPoint>& piece, std::int32_t divisions, ContourPoints& contour) {
  switch (piece.kind) {
    case PieceKind::kLine: contour.Append(piece.end); break;
    case PieceKind::kQuadratic: SampleQuadratic(from, piece.control1, piece.end, divisions, contour); break;
    case PieceKind::kCubic: SampleCubic(from, piece.control1, piece.control2, piece.end, divisions, contour); break;
  }
}

// A contour that does not end at its start point is closed by appending the
// last point reached, unless the contour already holds it. The closing
// segment itself is the POLYLINE's closed flag.
void CloseContour(ContourPoints& contour, GlyphPoint reached) {
  const GlyphPoint start = contour.Start();
  if ((reached.x != start.x || reached.y != start.y) && !contour.ContainsPoint(reached)) {
    contour.Append(start);
    contour.Append(reached);
  }
}

}  // namespace

void WalkGlyphContours(std::span<const CurveContour<GlyphPoint>> contours, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour) {
  if (contours.empty()) return;
  ContourPoints contour(contours.front().start);
  for (const CurveContour<GlyphPoint>& curves : contours) {
    contour.Restart(curves.start);
    GlyphPoint reached = curves.start;
    for (const CurvePiece<GlyphPoint>& piece : curves.pieces) {
      AddPiece(reached, piece, divisions, contour);
      reached = piece.end;
    }
    CloseContour(contour, reached);
    onContour(contour);
  }
}

void WalkGlyphContours(GlyphSource& glyphs, std::uint32_t code, std::int32_t divisions,
                       const std::function<void(const ContourPoints&)>& onContour) {
  GlyphRecord glyph;
  glyphs.LoadGlyph(code, glyph);
  if (glyph.hasOutline) WalkGlyphContours(glyph.contours, divisions, onContour);
}

std::vector<std::vector<GlyphPoint>> ReadFlattenedContours(GlyphSource& glyphs, std::uint32_t code,
                                                           std::int32_t divisions) {
  std::vector<std::vector<GlyphPoint>> contours;
  WalkGlyphContours(glyphs, code, divisions,
                    [&](const ContourPoints& contour) { contours.push_back(contour.Points()); });
  return contours;
}

}  // namespace hollowtype
