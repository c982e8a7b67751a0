#include "convert/lettering_collector.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

void LetteringCollector::Contour(std::string_view, std::span<const DrawingPoint> points) {
  if (Counted(points.size())) return;
  InsertablePolyline polyline;
  polyline.look = look_;
  polyline.flags = kClosedPolyline;
  polyline.vertices.reserve(points.size());
  for (const DrawingPoint& p : points) {
    InsertableVertex vertex;
    vertex.at = PointOf(p);
    polyline.vertices.push_back(vertex);
  }
  lettering_.entities.push_back(std::move(polyline));
}

void LetteringCollector::HatchPieces(std::string_view, std::span<const HatchPiece> pieces) {
  if (Counted(2 * pieces.size())) return;
  for (const HatchPiece& piece : pieces) {
    lettering_.entities.push_back(InsertableLine{lineLook_, PointOf(piece.from), PointOf(piece.to)});
  }
}

bool LetteringCollector::Counted(std::size_t points) {
  size_.Add(points);
  return size_.OverLimit();
}

}  // namespace hollowtype
