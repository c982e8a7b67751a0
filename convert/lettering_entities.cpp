#include "convert/lettering_entities.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

InsertableEntity LetteringEntities::NewPolyline(std::size_t vertices) const {
  InsertableEntity entity = InsertablePolyline{look_, kClosedPolyline, 0, {}, {}, {}};
  std::get<InsertablePolyline>(entity).vertices.reserve(vertices);
  return entity;
}

void LetteringEntities::Contour(std::string_view, std::span<const DrawingPoint> points) {
  InsertableEntity entity = NewPolyline(points.size());
  auto& polyline = std::get<InsertablePolyline>(entity);
  for (const DrawingPoint& p : points) polyline.vertices.emplace_back().at = PointOf(p);
  take_(entity);
}

void LetteringEntities::ArcContour(std::string_view, std::span<const ArcVertex> vertices) {
  InsertableEntity entity = NewPolyline(vertices.size());
  auto& polyline = std::get<InsertablePolyline>(entity);
  for (const ArcVertex& v : vertices) {
    InsertableVertex& vertex = polyline.vertices.emplace_back();
    vertex.at = PointOf(v.at);
    if (v.bulge != 0) vertex.bulge = v.bulge;
  }
  take_(entity);
}

void LetteringEntities::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  for (const HatchPiece& piece : pieces) take_(InsertableLine{lineLook_, PointOf(piece.from), PointOf(piece.to)});
}

}  // namespace hollowtype
