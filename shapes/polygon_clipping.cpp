// The polygon operations on Clipper. Clipper's types stay in this file.
#include "shapes/polygon_clipping.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <deque>
#include <numeric>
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

// Where an outer boundary comes in the output: by its leftmost point, and
// of those that reach equally far left, the one that reaches higher first.
std::pair<cInt, cInt> OuterPlace(const Path& path) {
  cInt left = path.front().X, top = path.front().Y;
  for (const IntPoint& p : path) left = std::min(left, p.X), top = std::max(top, p.Y);
  return {left, -top};
}

// The outer boundaries of the tree, each with its holes; islands within
// holes are outer boundaries of their own.
void CollectIslands(const ClipperLib::PolyNode& node, std::vector<const ClipperLib::PolyNode*>& outers) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (!child->IsHole()) outers.push_back(child);
    CollectIslands(*child, outers);
  }
}

// The outer boundaries by their leftmost point, each after its holes.
std::vector<FlatContour> FromOuters(const std::vector<const ClipperLib::PolyNode*>& outers, const CornerMarks& marks) {
  std::vector<std::pair<std::pair<cInt, cInt>, const ClipperLib::PolyNode*>> byLeft;
  byLeft.reserve(outers.size());
  for (const ClipperLib::PolyNode* outer : outers) byLeft.emplace_back(OuterPlace(outer->Contour), outer);
  std::stable_sort(byLeft.begin(), byLeft.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FlatContour> contours;
  for (const auto& entry : byLeft) {
    std::vector<const ClipperLib::PolyNode*> holes(entry.second->Childs.begin(), entry.second->Childs.end());
    std::stable_sort(holes.begin(), holes.end(),
                     [](const auto* a, const auto* b) { return OuterPlace(a->Contour) < OuterPlace(b->Contour); });
    for (const ClipperLib::PolyNode* hole : holes) contours.push_back(FromPath(hole->Contour, marks));
    contours.push_back(FromPath(entry.second->Contour, marks));
  }
  return contours;
}

std::vector<FlatContour> FromTree(const ClipperLib::PolyTree& tree, const CornerMarks& marks) {
  std::vector<const ClipperLib::PolyNode*> outers;
  CollectIslands(tree, outers);
  return FromOuters(outers, marks);
}

struct GridBox {
  cInt left, bottom, right, top;
};

GridBox BoxOf(const Path& path) {
  GridBox box{path.front().X, path.front().Y, path.front().X, path.front().Y};
  for (const IntPoint& p : path) {
    box.left = std::min(box.left, p.X), box.right = std::max(box.right, p.X);
    box.bottom = std::min(box.bottom, p.Y), box.top = std::max(box.top, p.Y);
  }
  return box;
}

// A disjoint-set forest over the contours.
class ContourSets {
 public:
  explicit ContourSets(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }
  std::size_t Root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  // The root of the lower index stays the root, so that a set is known by
  // its first contour.
  void Join(std::size_t a, std::size_t b) {
    a = Root(a), b = Root(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<std::size_t> parent_;
};

// The contours in groups, chained by bounding boxes that overlap or touch:
// contours of different groups share no point, so the union of all is the
// union of each group's, and a group is unioned far faster than the whole
// line at once. Groups by their first contour, contours in input order;
// empty paths in none.
std::vector<std::vector<std::size_t>> TouchingGroups(const Paths& paths) {
  std::vector<std::size_t> order;
  std::vector<GridBox> boxes(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    boxes[i] = BoxOf(paths[i]);
    order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
  ContourSets sets(paths.size());
  std::vector<std::size_t> open;  // boxes that reach the sweep's position
  for (const std::size_t i : order) {
    const GridBox& box = boxes[i];
    std::erase_if(open, [&](std::size_t j) { return boxes[j].right < box.left; });
    for (const std::size_t j : open) {
      if (boxes[j].bottom <= box.top && box.bottom <= boxes[j].top) sets.Join(i, j);
    }
    open.push_back(i);
  }
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> groupOfRoot(paths.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    const std::size_t root = sets.Root(i);
    if (groupOfRoot[root] == paths.size()) groupOfRoot[root] = groups.size(), groups.emplace_back();
    groups[groupOfRoot[root]].push_back(i);
  }
  return groups;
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
  std::deque<ClipperLib::PolyTree> trees;
  std::vector<const ClipperLib::PolyNode*> outers;
  for (const std::vector<std::size_t>& group : TouchingGroups(paths)) {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    for (const std::size_t i : group) clipper.AddPath(paths[i], ClipperLib::ptSubject, true);
    ClipperLib::PolyTree& tree = trees.emplace_back();
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    CollectIslands(tree, outers);
  }
  return FromOuters(outers, marks);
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
