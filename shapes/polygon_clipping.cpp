// The polygon operations on Clipper. Clipper's types stay in this file.
#include "shapes/polygon_clipping.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <unordered_map>

#include "text/messages.h"

namespace hollowtype {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// 2^30 grid steps per drawing unit: exact to convert back in extended
// precision, far finer than the six decimals written.
constexpr long double kGrid = 1073741824.0L;
constexpr long double kLargestGridValue = static_cast<long double>(ClipperLib::hiRange);
// An offset outline that turns more than this at one point turns a corner there.
constexpr long double kCornerTurn = 0.45L;

cInt ToGrid(long double value) {
  const long double scaled = std::nearbyint(value * kGrid);
  if (!(std::fabs(scaled) < kLargestGridValue)) {
    throw ShapeRangeError(
        Tr("文字の座標が大きすぎて、重なりの結合やオフセットができません。文字高さを小さくしてください。"));
  }
  return static_cast<cInt>(scaled);
}

long double FromGrid(cInt value) { return static_cast<long double>(value) / kGrid; }

struct GridKey {
  std::size_t operator()(const IntPoint& p) const {
    return std::hash<cInt>()(p.X) * 0x9E3779B97F4A7C15ull ^ std::hash<cInt>()(p.Y);
  }
};
struct SamePoint {
  bool operator()(const IntPoint& a, const IntPoint& b) const { return a.X == b.X && a.Y == b.Y; }
};
using CornerMarks = std::unordered_map<IntPoint, std::uint8_t, GridKey, SamePoint>;

Paths ToPaths(std::span<const FlatContour> contours, CornerMarks* marks) {
  Paths paths;
  paths.reserve(contours.size());
  for (const FlatContour& contour : contours) {
    Path& path = paths.emplace_back();
    path.reserve(contour.points.size());
    for (std::size_t i = 0; i < contour.points.size(); ++i) {
      const IntPoint p(ToGrid(contour.points[i].x), ToGrid(contour.points[i].y));
      path.push_back(p);
      if (marks != nullptr) (*marks)[p] |= contour.corners[i];
    }
  }
  return paths;
}

FlatContour FromPath(const Path& path, const CornerMarks& marks) {
  FlatContour contour;
  contour.points.reserve(path.size());
  for (const IntPoint& p : path) {
    contour.points.push_back({FromGrid(p.X), FromGrid(p.Y)});
    const auto found = marks.find(p);
    contour.corners.push_back(found == marks.end() ? 1 : found->second);
  }
  return contour;
}

// Marks the points where the outline turns by more than kCornerTurn.
void MarkSharpTurns(FlatContour& contour) {
  const std::size_t n = contour.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const DrawingPoint& a = contour.points[(i + n - 1) % n];
    const DrawingPoint& b = contour.points[i];
    const DrawingPoint& c = contour.points[(i + 1) % n];
    const long double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    contour.corners[i] = std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) > kCornerTurn ? 1 : 0;
  }
}

cInt LeftEdge(const Path& path) {
  cInt left = path.front().X;
  for (const IntPoint& p : path) left = std::min(left, p.X);
  return left;
}

// The outer boundaries of the tree, each with its holes; islands within
// holes are outer boundaries of their own.
void CollectIslands(const ClipperLib::PolyNode& node, std::vector<const ClipperLib::PolyNode*>& outers) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (!child->IsHole()) outers.push_back(child);
    CollectIslands(*child, outers);
  }
}

std::vector<FlatContour> FromTree(const ClipperLib::PolyTree& tree, const CornerMarks& marks) {
  std::vector<const ClipperLib::PolyNode*> outers;
  CollectIslands(tree, outers);
  std::stable_sort(outers.begin(), outers.end(),
                   [](const auto* a, const auto* b) { return LeftEdge(a->Contour) < LeftEdge(b->Contour); });
  std::vector<FlatContour> contours;
  for (const ClipperLib::PolyNode* outer : outers) {
    for (const ClipperLib::PolyNode* hole : outer->Childs) contours.push_back(FromPath(hole->Contour, marks));
    contours.push_back(FromPath(outer->Contour, marks));
  }
  return contours;
}

Paths UnionOf(const Paths& paths) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  Paths merged;
  clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return merged;
}

}  // namespace

std::vector<FlatContour> MergeFill(std::span<const FlatContour> contours) {
  CornerMarks marks;
  const Paths paths = ToPaths(contours, &marks);
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return FromTree(tree, marks);
}

std::vector<FlatContour> OffsetFill(std::span<const FlatContour> contours, long double distance,
                                    long double tolerance) {
  const Paths merged = UnionOf(ToPaths(contours, nullptr));
  ClipperLib::ClipperOffset offset(2.0, static_cast<double>(tolerance * kGrid));
  offset.AddPaths(merged, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree grown;
  offset.Execute(grown, static_cast<double>(ToGrid(distance)));
  // The offset outlines are rebuilt once more so that they, too, neither
  // cross nor touch.
  ClipperLib::Paths outlines;
  ClipperLib::PolyTreeToPaths(grown, outlines);
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(outlines, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<FlatContour> result = FromTree(tree, CornerMarks());
  for (FlatContour& contour : result) MarkSharpTurns(contour);
  return result;
}

}  // namespace hollowtype
