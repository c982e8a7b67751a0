#include "outline/outline_glyph.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "hatch/hatch_generation.h"
#include "lettering/contour_cleaning.h"
#include "lettering/six_decimals.h"
#include "outline/adaptive_flattening.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

DrawingPoint MapPoint(GlyphPoint p, const OutlineSettings& settings, PenPosition pen) {
  const DrawingPoint d = GlyphToDrawing(p, settings, pen);
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
    throw InvalidCoordinateError(
        Tr("文字の座標が大きすぎて数値になりません。文字高さ・横幅係数・傾斜角度の値を確かめてください。"));
  }
  return d;
}

void MapContour(std::span<const GlyphPoint> contour, const OutlineSettings& settings, PenPosition pen,
                std::vector<DrawingPoint>& mapped) {
  mapped.clear();
  for (const GlyphPoint& p : contour) mapped.push_back(MapPoint(p, settings, pen));
}

// Whether doubles at the pen are coarser than the file's resolution, so
// that a glyph there may lose its shape to rounding.
bool IsCoarsePosition(PenPosition pen) {
  const double far = std::max(std::fabs(pen.x), std::fabs(pen.y));
  return std::isfinite(far) && std::nextafter(far, INFINITY) - far > static_cast<double>(kWrittenResolution);
}

// A contour that encloses something where the glyph stands at the origin
// but nothing where it stands now has lost its shape to its position: the
// pen lies so far out (a huge letter spacing, say) that doubles no longer
// hold its points apart. Writing nothing there would drop the character
// without a word, so the lettering fails. `collapsed`: the contour where it
// stands encloses nothing.
void CheckHeldApart(bool collapsed, std::span<const GlyphPoint> contour, const OutlineSettings& settings,
                    PenPosition pen) {
  if (!collapsed || !IsCoarsePosition(pen)) return;
  std::vector<DrawingPoint> atOrigin;
  MapContour(contour, settings, PenPosition{}, atOrigin);
  if (!CleanContour(atOrigin)) return;  // no shape of its own to lose
  throw InvalidCoordinateError(
      Tr("文字の位置が原点から遠すぎて、文字の形を数値で表せません。文字間隔・行間・文字高さの値を確かめてください。"));
}

// The same for a contour not cleaned where it stands.
void CheckHeldApart(std::vector<DrawingPoint> mapped, std::span<const GlyphPoint> contour,
                    const OutlineSettings& settings, PenPosition pen) {
  CheckHeldApart(!CleanContour(mapped), contour, settings, pen);
}

// Every point of a curve contour, curves' control points too.
std::vector<GlyphPoint> PointsOf(const CurveContour<GlyphPoint>& contour) {
  std::vector<GlyphPoint> points{contour.start};
  for (const CurvePiece<GlyphPoint>& piece : contour.pieces) {
    if (piece.kind != PieceKind::kLine) points.push_back(piece.control1);
    if (piece.kind == PieceKind::kCubic) points.push_back(piece.control2);
    points.push_back(piece.end);
  }
  return points;
}

// The glyph transform is affine, so a curve maps to the curve of its mapped
// control points.
CurveContour<DrawingPoint> MapCurves(const CurveContour<GlyphPoint>& contour, const OutlineSettings& settings,
                                     PenPosition pen) {
  CurveContour<DrawingPoint> mapped;
  mapped.start = MapPoint(contour.start, settings, pen);
  mapped.pieces.reserve(contour.pieces.size());
  for (const CurvePiece<GlyphPoint>& piece : contour.pieces) {
    const bool curve = piece.kind != PieceKind::kLine;
    const bool cubic = piece.kind == PieceKind::kCubic;
    mapped.pieces.push_back({piece.kind, curve ? MapPoint(piece.control1, settings, pen) : DrawingPoint{},
                             cubic ? MapPoint(piece.control2, settings, pen) : DrawingPoint{},
                             MapPoint(piece.end, settings, pen)});
  }
  return mapped;
}

// The glyph's contours handed to the shaping of the lettering: as the font
// draws them when they are to be flattened within a tolerance, flattened by
// the fixed divisions otherwise.
void ShapeGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings) {
  if (output.tolerance) {
    std::vector<CurveContour<DrawingPoint>> curves;
    for (const CurveContour<GlyphPoint>& contour : glyph.contours) {
      curves.push_back(MapCurves(contour, settings, pen));
      const std::vector<GlyphPoint> points = PointsOf(contour);
      std::vector<DrawingPoint> mapped;
      MapContour(points, settings, pen, mapped);
      CheckHeldApart(std::move(mapped), points, settings, pen);
    }
    output.shapes->GlyphCurves(curves);
    return;
  }
  std::vector<FlatContour> contours;
  WalkGlyphContours(glyph.contours, settings.Divisions, [&](const ContourPoints& contour) {
    FlatContour& flat = contours.emplace_back();
    MapContour(contour.Points(), settings, pen, flat.points);
    flat.corners.assign(flat.points.size(), 1);
    CheckHeldApart(flat.points, contour.Points(), settings, pen);
  });
  output.shapes->Glyph(contours);
}

}  // namespace

void OutlineGlyph(GlyphOutput& output, std::uint32_t code, PenPosition pen, const OutlineSettings& settings) {
  GlyphRecord glyph;
  output.glyphs.LoadGlyph(code, glyph);
  OutlineGlyph(output, glyph, pen, settings);
}

void OutlineGlyph(GlyphOutput& output, const GlyphRecord& glyph, PenPosition pen, const OutlineSettings& settings) {
  if (!glyph.hasOutline) return;
  if (output.shapes != nullptr) return ShapeGlyph(output, glyph, pen, settings);

  std::optional<HatchFamily> family;
  HatchCrossings crossings;
  if (output.hatch) family = MakeHatchFamily(*output.hatch, pen.x, pen.y, settings.Scale, settings.WidthFactor);

  std::vector<DrawingPoint> mapped;
  WalkGlyphContours(glyph.contours, settings.Divisions, [&](const ContourPoints& contour) {
    MapContour(contour.Points(), settings, pen, mapped);
    const bool encloses = CleanContour(mapped);
    CheckHeldApart(!encloses, contour.Points(), settings, pen);
    if (!encloses) return;
    if (!output.noOutline) output.sink.Contour(output.layerName, mapped);
    if (family) CollectHatchCrossings(mapped, *family, crossings);
  });
  if (family) EmitHatchLines(crossings, *family, output.sink, output.layerName);
}

}  // namespace hollowtype
