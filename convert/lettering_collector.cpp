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
    InsertablePolyline& polyline = NewPolyline(layer, points.size());
    for (const DrawingPoint& p : points) polyline.vertices.emplace_back().at = PointOf(p);
  }
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override {
    InsertablePolyline& polyline = NewPolyline(layer, vertices.size());
    for (const ArcVertex& v : vertices) {
      InsertableVertex& vertex = polyline.vertices.emplace_back();
      vertex.at = PointOf(v.at);
      if (v.bulge != 0) vertex.bulge = v.bulge;
    }
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    for (const HatchPiece& piece : pieces) {
      lettering_.entities.push_back(InsertableLine{Look(layer), PointOf(piece.from), PointOf(piece.to)});
    }
  }
  void EndDrawing() override {}
  void Commit() override { collector_.committed_ = std::move(lettering_); }

 private:
  InsertablePolyline& NewPolyline(std::string_view layer, std::size_t vertices) {
    InsertablePolyline& polyline = std::get<InsertablePolyline>(lettering_.entities.emplace_back(InsertablePolyline{}));
    polyline.look = Look(layer);
    polyline.flags = kClosedPolyline;
    polyline.vertices.reserve(vertices);
    return polyline;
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
