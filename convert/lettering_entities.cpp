#include "convert/lettering_entities.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

void LetteringEntities::Contour(std::string_view, std::span<const DrawingPoint> points) {
  InsertableEntity entity = InsertablePolyline{look_, kClosedPolyline, 0, {}, {}, {}};
  auto& polyline = std::get<InsertablePolyline>(entity);
  polyline.vertices.reserve(points.size());
  for (const DrawingPoint& p : points) {
    InsertableVertex vertex;
    vertex.at = PointOf(p);
    polyline.vertices.push_back(vertex);
  }
  take_(entity);
}

void LetteringEntities::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  for (const HatchPiece& piece : pieces) take_(InsertableLine{lineLook_, PointOf(piece.from), PointOf(piece.to)});
}

}  // namespace hollowtype
