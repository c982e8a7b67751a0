#include "convert/lettering_collector.h"

namespace hollowtype {
namespace {

constexpr int kClosedPolyline = 1;  // the flag of a closed POLYLINE

Point3 PointOf(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y), 0}; }

}  // namespace

class LetteringCollector::Output final : public LetteringOutput {
 public:
  explicit Output(LetteringCollector& collector) : collector_(collector) {}

  void BeginDrawing(std::string_view) override {}
  // The run names the TEXT's layer, decoded; the look keeps it as the file's
  // own bytes.
  void Contour(std::string_view, std::span<const DrawingPoint> points) override {
    InsertablePolyline polyline;
    polyline.look = collector_.look_;
    polyline.flags = kClosedPolyline;
    polyline.vertices.reserve(points.size());
    for (const DrawingPoint& p : points) {
      InsertableVertex vertex;
      vertex.at = PointOf(p);
      polyline.vertices.push_back(vertex);
    }
    lettering_.entities.push_back(std::move(polyline));
  }
  void HatchPieces(std::string_view, std::span<const HatchPiece> pieces) override {
    for (const HatchPiece& piece : pieces) {
      lettering_.entities.push_back(InsertableLine{collector_.lineLook_, PointOf(piece.from), PointOf(piece.to)});
    }
  }
  void EndDrawing() override {}
  void Commit() override { collector_.committed_ = std::move(lettering_); }

 private:
  LetteringCollector& collector_;
  InsertableDrawing lettering_;
};

std::unique_ptr<LetteringOutput> LetteringCollector::Open(const std::filesystem::path&, OutputFormat) {
  committed_.reset();
  return std::make_unique<Output>(*this);
}

}  // namespace hollowtype
