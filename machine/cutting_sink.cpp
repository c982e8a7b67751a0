#include "machine/cutting_sink.h"

namespace hollowtype {

void CuttingSink::BeginDrawing(std::string_view /*versionVariable*/) { paths_.clear(); }

void CuttingSink::Contour(std::string_view /*layer*/, std::span<const DrawingPoint> points) {
  if (points.empty()) return;
  CutPath& path = paths_.emplace_back();
  path.vertices.reserve(points.size());
  for (const DrawingPoint& point : points) path.vertices.push_back({point, 0});
}

void CuttingSink::ArcContour(std::string_view /*layer*/, std::span<const ArcVertex> vertices) {
  if (vertices.empty()) return;
  paths_.push_back({{vertices.begin(), vertices.end()}, true});
}

void CuttingSink::HatchPieces(std::string_view /*layer*/, std::span<const HatchPiece> pieces) {
  for (const HatchPiece& piece : pieces) paths_.push_back({{{piece.from, 0}, {piece.to, 0}}, false});
}

void CuttingSink::EndDrawing() {
  MoveToWorkOrigin(paths_, layout_.origin);
  const std::vector<CutPath> ordered = OrderForCutting(std::move(paths_), {.direction = layout_.direction, .home = {}});
  paths_.clear();
  WritePaths(ordered);
}

}  // namespace hollowtype
