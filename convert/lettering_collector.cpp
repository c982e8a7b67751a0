#include "convert/lettering_collector.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

void LetteringCollector::Contour(std::string_view, std::span<const DrawingPoint> points) {
  if (Counted(points.size())) return;
  InsertablePolyline& polyline = NewPolyline(points.size());
  for (const DrawingPoint& p : points) polyline.vertices.emplace_back().at = PointOf(p);
}

void LetteringCollector::ArcContour(std::string_view, std::span<const ArcVertex> vertices) {
  if (Counted(vertices.size())) return;
  InsertablePolyline& polyline = NewPolyline(vertices.size());
  for (const ArcVertex& v : vertices) {
    InsertableVertex& vertex = polyline.vertices.emplace_back();
    vertex.at = PointOf(v.at);
    if (v.bulge != 0) vertex.bulge = v.bulge;
  }
}

void LetteringCollector::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  if (Counted(2 * pieces.size())) return;
  for (const HatchPiece& piece : pieces) {
    lettering_.entities.push_back(InsertableLine{lineLook_, PointOf(piece.from), PointOf(piece.to)});
  }
}

InsertablePolyline& LetteringCollector::NewPolyline(std::size_t vertices) {
  auto& polyline = std::get<InsertablePolyline>(lettering_.entities.emplace_back(InsertablePolyline{}));
  polyline.look = look_;
  polyline.flags = kClosedPolyline;
  polyline.vertices.reserve(vertices);
  return polyline;
}

bool LetteringCollector::Counted(std::size_t points) {
  size_.Add(points);
  return size_.OverLimit();
}

}  // namespace hollowtype
