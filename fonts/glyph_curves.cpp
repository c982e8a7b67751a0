#include "fonts/glyph_curves.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "outline/spline_pieces.h"

namespace hollowtype {
namespace {

// The contour walked from its start point: the points after the start, in
// order, and finally the start point itself again (the closing point), with
// their kinds (held by the maker, reused from contour to contour).
struct ContourPath {
  GlyphPoint start;
  std::vector<GlyphPoint>& points;
  std::vector<PointKind>& kinds;

  void Add(GlyphPoint p, PointKind kind) {
    points.push_back(p);
    kinds.push_back(kind);
  }
  bool IsOn(std::size_t i) const { return kinds[i] == PointKind::kOnCurve; }
  std::span<const GlyphPoint> Run(std::size_t begin, std::size_t end) const {
    return std::span<const GlyphPoint>(points).subspan(begin, end - begin);
  }
};

GlyphPoint Scaled(const ShapePoint& p, const CellScale& scale) {
  return {scale.ToGlyphUnits(p.x), scale.ToGlyphUnits(p.y)};
}

std::optional<std::size_t> FirstOnCurve(const ShapeContour& contour) {
  const auto it =
      std::find_if(contour.begin(), contour.end(), [](const ShapePoint& p) { return p.kind == PointKind::kOnCurve; });
  if (it == contour.end()) return std::nullopt;
  return static_cast<std::size_t>(it - contour.begin());
}

// Rotates the contour so that it begins at an on-curve point. A contour of
// control points only starts at the implied on-curve point between its first
// two control points, which then also ends it; its first control point comes
// last, just before that end.
void WalkFromStart(const ShapeContour& contour, const CellScale& scale, ContourPath& path) {
  path.points.clear();
  path.kinds.clear();
  const std::size_t n = contour.size();
  const std::optional<std::size_t> on = FirstOnCurve(contour);
  const std::size_t first = on ? *on : 0;
  if (on) {
    path.start = Scaled(contour[first], scale);
  } else {
    const ShapePoint& a = contour[0];
    const ShapePoint& b = contour[n > 1 ? 1 : 0];
    path.start = {scale.MidpointToGlyphUnits(a.x, b.x), scale.MidpointToGlyphUnits(a.y, b.y)};
  }
  const std::size_t after = on ? n - 1 : n;  // the start point itself is added below
  for (std::size_t i = 1; i <= after; ++i) {
    const ShapePoint& p = contour[(first + i) % n];
    path.Add(Scaled(p, scale), p.kind);
  }
  path.Add(path.start, PointKind::kOnCurve);
}

// A run of on-curve points from `begin`; the closing point is left out, since
// a straight line back to the start is implied. Returns the run's end.
std::size_t AddLineRun(const ContourPath& path, std::size_t begin, CurveContour<GlyphPoint>& contour) {
  std::size_t end = begin;
  while (end < path.points.size() && path.IsOn(end)) ++end;
  const std::size_t runEnd = end == path.points.size() ? end - 1 : end;
  if (runEnd > begin) AppendLines(contour, path.Run(begin, runEnd));
  return end;
}

// Control points up to and including the on-curve point that ends them; for
// cubic pieces, further pieces that follow directly join the same run.
// Returns the run's end.
std::size_t AddCurveRun(const ContourPath& path, std::size_t begin, CurveContour<GlyphPoint>& contour) {
  const PointKind kind = path.kinds[begin];
  std::size_t end = begin;
  do {
    while (!path.IsOn(end)) ++end;  // the closing point is on-curve, so this stops
    ++end;
  } while (kind == PointKind::kCubicControl && end < path.points.size() && path.kinds[end] == kind);
  if (kind == PointKind::kCubicControl) {
    AppendCubicSpline(contour, path.Run(begin, end));
  } else {
    AppendQuadraticSpline(contour, path.Run(begin, end));
  }
  return end;
}

void MakeContour(const ShapeContour& shape, const CellScale& scale, ContourPath& path,
                 CurveContour<GlyphPoint>& contour) {
  WalkFromStart(shape, scale, path);
  contour.start = path.start;
  contour.pieces.clear();
  std::size_t i = 0;
  while (i < path.points.size()) i = path.IsOn(i) ? AddLineRun(path, i, contour) : AddCurveRun(path, i, contour);
}

}  // namespace

void GlyphCurvesMaker::Make(const GlyphShape& shape, const CellScale& scale,
                            std::vector<CurveContour<GlyphPoint>>& contours) {
  const auto drawn =
      std::count_if(shape.contours.begin(), shape.contours.end(), [](const ShapeContour& c) { return !c.empty(); });
  contours.resize(static_cast<std::size_t>(drawn));
  ContourPath path{{}, points_, kinds_};
  std::size_t next = 0;
  for (const ShapeContour& contour : shape.contours) {
    if (!contour.empty()) MakeContour(contour, scale, path, contours[next++]);
  }
}

}  // namespace hollowtype
