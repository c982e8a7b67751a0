#include "expected_outline.h"

#include <gtest/gtest.h>

#include <span>

#include "outline/spline_pieces.h"

namespace hollowtype {

void PrintTo(const CurvePiece<GlyphPoint>& piece, std::ostream* os) {
  const auto point = [os](const GlyphPoint& p) { *os << "(" << p.x << "," << p.y << ")"; };
  switch (piece.kind) {
    case PieceKind::kLine: *os << "LINE"; break;
    case PieceKind::kQuadratic:
      *os << "QUAD";
      point(piece.control1);
      break;
    case PieceKind::kCubic:
      *os << "CUBIC";
      point(piece.control1);
      point(piece.control2);
      break;
  }
  point(piece.end);
}

void PrintTo(const CurveContour<GlyphPoint>& contour, std::ostream* os) {
  *os << "start (" << contour.start.x << "," << contour.start.y << ")";
  for (const CurvePiece<GlyphPoint>& piece : contour.pieces) {
    *os << " ";
    PrintTo(piece, os);
  }
}

namespace test {

Record Line(std::vector<Pt> points) { return Record{RunKind::kLine, std::move(points)}; }
Record QSpline(std::vector<Pt> points) { return Record{RunKind::kQuadratic, std::move(points)}; }
Record CSpline(std::vector<Pt> points) { return Record{RunKind::kCubic, std::move(points)}; }

Curves CurvesOf(const std::vector<Contour>& contours) {
  Curves curves;
  for (const Contour& contour : contours) {
    CurveContour<GlyphPoint>& made = curves.emplace_back(CurveContour<GlyphPoint>{contour.start, {}});
    for (const Record& run : contour.records) {
      const std::span<const GlyphPoint> points(run.points);
      switch (run.type) {
        case RunKind::kLine: AppendLines(made, points); break;
        case RunKind::kQuadratic: AppendQuadraticSpline(made, points); break;
        case RunKind::kCubic: AppendCubicSpline(made, points); break;
      }
    }
  }
  return curves;
}

Curves QueryOutline(GlyphSource& source, std::uint32_t code) {
  GlyphRecord glyph;
  source.LoadGlyph(code, glyph);
  if (!glyph.hasOutline) ADD_FAILURE() << "U+" << std::hex << code << " has no outline form";
  return glyph.contours;
}

}  // namespace test
}  // namespace hollowtype
