#include "convert/lettering_collector.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

class LetteringCollector::Output final : public LetteringOutput {
 public:
  explicit Output(LetteringCollector& collector) : collector_(collector) {}

  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override {
    if (Counted(points.size())) return;
    InsertablePolyline polyline;
    polyline.look = Look(layer);
    polyline.flags = kClosedPolyline;
    polyline.vertices.reserve(points.size());
    for (const DrawingPoint& p : points) {
      InsertableVertex vertex;
      vertex.at = PointOf(p);
      polyline.vertices.push_back(vertex);
    }
    lettering_.entities.push_back(std::move(polyline));
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    if (Counted(2 * pieces.size())) return;
    for (const HatchPiece& piece : pieces) {
      lettering_.entities.push_back(InsertableLine{Look(layer), PointOf(piece.from), PointOf(piece.to)});
    }
  }
  void EndDrawing() override {}
  void Commit() override { collector_.committed_ = std::move(lettering_); }

 private:
  // Counts the points; true when the edit is over the limit and they are not kept.
  bool Counted(std::size_t points) {
    collector_.size_.Add(points);
    return collector_.size_.OverLimit();
  }

  EntityLook Look(std::string_view layer) const {
    EntityLook look = collector_.look_;
    look.layer = std::string(layer);
    return look;
  }

  LetteringCollector& collector_;
  InsertableDrawing lettering_;
};

std::unique_ptr<LetteringOutput> LetteringCollector::Open(const std::filesystem::path&, OutputFormat) {
  committed_.reset();
  return std::make_unique<Output>(*this);
}

}  // namespace hollowtype
