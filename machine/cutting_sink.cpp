#include "machine/cutting_sink.h"

#include <cmath>

#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

// The order and the work origin measure the paths, so a coordinate or bulge
// that is no number is refused before them, as the writers of files refuse it.
void CheckFinite(const std::vector<CutPath>& paths) {
  for (const CutPath& path : paths) {
    for (const ArcVertex& vertex : path.vertices) {
      if (std::isfinite(vertex.at.x) && std::isfinite(vertex.at.y) && std::isfinite(vertex.bulge)) continue;
      throw NotANumberCoordinateError();
    }
  }
}

}  // namespace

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
  CheckFinite(paths_);
  MoveToWorkOrigin(paths_, layout_.origin);
  const std::vector<CutPath> ordered = OrderForCutting(std::move(paths_), {.direction = layout_.direction, .home = {}});
  paths_.clear();
  WritePaths(ordered);
}

}  // namespace hollowtype
