#include "fonts/native_outline_encoder.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "outline/native_outline.h"

namespace hollowtype {
namespace {

// A contour point already scaled to the cell.
struct CellPoint {
  PointFx fx;
  PointKind kind;
};

// The contour walked from its start point: the points after the start, in
// order, and finally the start point itself again (the closing point).
struct ContourPath {
  PointFx start;
  std::vector<CellPoint> points;
};

PointFx ToFx(const ShapePoint& p, const CellScale& scale) { return PointFx{scale.ToFixed(p.x), scale.ToFixed(p.y)}; }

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
ContourPath WalkFromStart(const ShapeContour& contour, const CellScale& scale) {
  ContourPath path;
  const std::size_t n = contour.size();
  const std::optional<std::size_t> on = FirstOnCurve(contour);
  const std::size_t first = on ? *on : 0;
  if (on) {
    path.start = ToFx(contour[first], scale);
  } else {
    const ShapePoint& a = contour[0];
    const ShapePoint& b = contour[n > 1 ? 1 : 0];
    path.start = PointFx{scale.MidpointToFixed(a.x, b.x), scale.MidpointToFixed(a.y, b.y)};
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const ShapePoint& p = contour[(first + i) % n];
    if (on && i == n) break;  // the start point itself, added below
    path.points.push_back(CellPoint{ToFx(p, scale), p.kind});
  }
  path.points.push_back(CellPoint{path.start, PointKind::kOnCurve});
  return path;
}

bool IsOn(const CellPoint& p) { return p.kind == PointKind::kOnCurve; }

// Points [begin, end) as a record.
void AddRun(NativeOutlineBuilder& builder, std::uint16_t type, const std::vector<CellPoint>& points, std::size_t begin,
            std::size_t end) {
  std::vector<PointFx> run;
  for (std::size_t i = begin; i < end; ++i) run.push_back(points[i].fx);
  builder.AddRecord(type, run);
}

// A run of on-curve points from `begin`; the closing point is left out, since
// a straight segment back to the start is implied. Returns the run's end.
std::size_t AddLineRun(NativeOutlineBuilder& builder, const std::vector<CellPoint>& points, std::size_t begin) {
  std::size_t end = begin;
  while (end < points.size() && IsOn(points[end])) ++end;
  const std::size_t recordEnd = end == points.size() ? end - 1 : end;
  if (recordEnd > begin) AddRun(builder, kPrimLine, points, begin, recordEnd);
  return end;
}

// Control points up to and including the on-curve point that ends them; for
// cubic pieces, further pieces that follow directly join the same record.
// Returns the run's end.
std::size_t AddCurveRun(NativeOutlineBuilder& builder, const std::vector<CellPoint>& points, std::size_t begin) {
  const PointKind kind = points[begin].kind;
  std::size_t end = begin;
  do {
    while (!IsOn(points[end])) ++end;  // the closing point is on-curve, so this stops
    ++end;
  } while (kind == PointKind::kCubicControl && end < points.size() && points[end].kind == kind);
  AddRun(builder, kind == PointKind::kCubicControl ? kPrimCSpline : kPrimQSpline, points, begin, end);
  return end;
}

void EncodeContour(NativeOutlineBuilder& builder, const ShapeContour& contour, const CellScale& scale) {
  const ContourPath path = WalkFromStart(contour, scale);
  builder.BeginContour(path.start);
  std::size_t i = 0;
  while (i < path.points.size()) {
    i = IsOn(path.points[i]) ? AddLineRun(builder, path.points, i) : AddCurveRun(builder, path.points, i);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeNativeOutline(const GlyphShape& shape, const CellScale& scale) {
  NativeOutlineBuilder builder;
  for (const ShapeContour& contour : shape.contours) {
    if (!contour.empty()) EncodeContour(builder, contour, scale);
  }
  return builder.Bytes();
}

}  // namespace hollowtype
