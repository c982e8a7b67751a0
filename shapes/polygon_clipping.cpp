// The polygon operations on Clipper. Clipper's types stay in this file.
#include "shapes/polygon_clipping.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

#include "shapes/shaping_limits.h"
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
  const long double scaled = std::rint(value * kGrid);
  if (!(std::fabs(scaled) < kLargestGridValue)) {
    throw ShapeRangeError(
        Tr("文字の座標が大きすぎて、重なりの結合やオフセットができません。文字高さを小さくしてください。"));
  }
  return static_cast<cInt>(scaled);
}

long double FromGrid(cInt value) { return static_cast<long double>(value) / kGrid; }

// The corner marks of the points of some contours, for the points of their
// union: a point that several contours pass through is a corner when any of
// them marks it; a point that none of them has is a new point, a corner.
// Kept sorted, so that a group's few hundred points are found quickly.
class CornerMarks {
 public:
  void Add(const Path& path, const std::vector<std::uint8_t>& corners) {
    for (std::size_t i = 0; i < path.size(); ++i) marks_.push_back({path[i], corners[i]});
  }
  // Call once all are added, before At().
  void Sort() {
    std::sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return Before(a.at, b.at); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < marks_.size(); ++i) {
      if (kept > 0 && Same(marks_[kept - 1].at, marks_[i].at)) {
        marks_[kept - 1].corner |= marks_[i].corner;
      } else {
        marks_[kept++] = marks_[i];
      }
    }
    marks_.resize(kept);
  }
  std::uint8_t At(const IntPoint& p) const {
    const auto found = std::lower_bound(marks_.begin(), marks_.end(), p,
                                        [](const Mark& m, const IntPoint& q) { return Before(m.at, q); });
    return found != marks_.end() && Same(found->at, p) ? found->corner : 1;
  }

 private:
  struct Mark {
    IntPoint at;
    std::uint8_t corner;
  };
  static bool Before(const IntPoint& a, const IntPoint& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }
  static bool Same(const IntPoint& a, const IntPoint& b) { return a.X == b.X && a.Y == b.Y; }
  std::vector<Mark> marks_;
};

Paths ToPaths(std::span<const FlatContour> contours) {
  Paths paths;
  paths.reserve(contours.size());
  for (const FlatContour& contour : contours) {
    Path& path = paths.emplace_back();
    path.reserve(contour.points.size());
    for (const DrawingPoint& p : contour.points) path.emplace_back(ToGrid(p.x), ToGrid(p.y));
  }
  return paths;
}

FlatContour FromPath(const Path& path, const CornerMarks& marks) {
  FlatContour contour;
  contour.points.reserve(path.size());
  contour.corners.reserve(path.size());
  for (const IntPoint& p : path) {
    contour.points.push_back({FromGrid(p.X), FromGrid(p.Y)});
    contour.corners.push_back(marks.At(p));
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
// Holes come in the same order.
using Place = std::pair<cInt, cInt>;
Place PlaceOf(const Path& path) {
  cInt left = path.front().X, top = path.front().Y;
  for (const IntPoint& p : path) left = std::min(left, p.X), top = std::max(top, p.Y);
  return {left, -top};
}

// An outer boundary after its holes.
struct Island {
  Place place;
  std::vector<FlatContour> contours;
};

Island IslandOf(const ClipperLib::PolyNode& outer, const CornerMarks& marks) {
  std::vector<std::pair<Place, const ClipperLib::PolyNode*>> holes;
  holes.reserve(outer.Childs.size());
  for (const ClipperLib::PolyNode* hole : outer.Childs) holes.emplace_back(PlaceOf(hole->Contour), hole);
  std::stable_sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Island island{PlaceOf(outer.Contour), {}};
  island.contours.reserve(holes.size() + 1);
  for (const auto& hole : holes) island.contours.push_back(FromPath(hole.second->Contour, marks));
  island.contours.push_back(FromPath(outer.Contour, marks));
  return island;
}

// The outer boundaries of the tree, each with its holes; islands within
// holes are outer boundaries of their own.
void CollectIslands(const ClipperLib::PolyNode& node, const CornerMarks& marks, std::vector<Island>& islands) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (!child->IsHole()) islands.push_back(IslandOf(*child, marks));
    CollectIslands(*child, marks, islands);
  }
}

std::vector<FlatContour> InPlaceOrder(std::vector<Island> islands) {
  std::stable_sort(islands.begin(), islands.end(), [](const Island& a, const Island& b) { return a.place < b.place; });
  std::vector<FlatContour> contours;
  for (Island& island : islands) {
    for (FlatContour& contour : island.contours) contours.push_back(std::move(contour));
  }
  return contours;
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

// The contours in groups, chained by bounding boxes that overlap or touch
// once grown by `reach` grid steps: contours of different groups share no
// point, nor do their offsets by up to `reach`, so the union of all is the
// union of each group's, and a group is unioned far faster than the whole
// line at once. Groups by their first contour, contours in input order;
// empty paths in none.
std::vector<std::vector<std::size_t>> TouchingGroups(const Paths& paths, cInt reach = 0) {
  std::vector<std::size_t> order;
  std::vector<GridBox> boxes(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    const GridBox box = BoxOf(paths[i]);
    boxes[i] = {box.left - reach, box.bottom - reach, box.right + reach, box.top + reach};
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

// Exact products of grid coordinates: the coordinates stay below 2^62, their
// differences below 2^63, so a cross product of differences fits.
using WideInt = __int128;

// The cross product of a - o and b - o: positive when o, a, b turn left.
WideInt Turn(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
  return (WideInt(a.X) - o.X) * (WideInt(b.Y) - o.Y) - (WideInt(a.Y) - o.Y) * (WideInt(b.X) - o.X);
}

int Sign(WideInt v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// True when the segments pq and rs share a point (cross or touch).
bool SegmentsMeet(const IntPoint& p, const IntPoint& q, const IntPoint& r, const IntPoint& s) {
  if (std::max(p.X, q.X) < std::min(r.X, s.X) || std::max(r.X, s.X) < std::min(p.X, q.X) ||
      std::max(p.Y, q.Y) < std::min(r.Y, s.Y) || std::max(r.Y, s.Y) < std::min(p.Y, q.Y)) {
    return false;
  }
  const int d1 = Sign(Turn(p, q, r)), d2 = Sign(Turn(p, q, s)), d3 = Sign(Turn(r, s, p)), d4 = Sign(Turn(r, s, q));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  // One touches the other (the boxes overlap, so a point in line lies on it),
  // unless neither touches: then they are apart.
  return d1 == 0 || d2 == 0 || d3 == 0 || d4 == 0;
}

// The most points of a group of contours that is checked for being plain;
// a larger one goes to the union as it is.
constexpr std::size_t kMostPlainPoints = 8192;

// A segment of a group's contours: from point `at` of contour `path` to the
// next, reaching from `left` to `right`.
struct SegmentRef {
  cInt left, right;
  std::uint32_t path, at;
};

// The contours of a group, checked for being plain: each turns at each of
// its points (no point repeated, none in line with its neighbours), and no
// segment crosses or touches another but its neighbours at their common
// ends. The union of such contours by the non-zero rule is made of some of
// the contours themselves, as the polygon operations would give them back,
// and is found without them.
class PlainGroup {
 public:
  PlainGroup(const Paths& paths, const std::vector<std::size_t>& group) : paths_(paths), group_(group) {}

  bool IsPlain() const {
    std::size_t points = 0;
    for (const std::size_t i : group_) {
      const Path& path = paths_[i];
      const std::size_t n = path.size();
      if (n < 3) return false;
      for (std::size_t k = 0; k < n; ++k) {
        if (Turn(path[k], path[(k + 1) % n], path[(k + 2) % n]) == 0) return false;
      }
      points += n;
    }
    return points <= kMostPlainPoints && !AnySegmentsMeet();
  }

  // The islands of the union: a contour bounds it where the winding number
  // is 0 on one side of it and not on the other; an outer boundary
  // (counter-clockwise) where it winds inside, a hole (clockwise) of the
  // innermost bounding contour around it otherwise. None when that contour
  // is not an outer boundary, which plain contours cannot give.
  std::optional<std::vector<Island>> Islands(std::span<const FlatContour> contours) const {
    const std::size_t count = group_.size();
    std::vector<WideInt> area(count);
    std::vector<int> turn(count);
    for (std::size_t k = 0; k < count; ++k) {
      area[k] = TwiceArea(paths_[group_[k]]);
      turn[k] = area[k] > 0 ? 1 : -1;
    }
    // The contours around each, and the winding number just outside it.
    std::vector<GridBox> boxes(count);
    for (std::size_t k = 0; k < count; ++k) boxes[k] = BoxOf(paths_[group_[k]]);
    std::vector<std::vector<std::size_t>> around(count);
    std::vector<int> outside(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
      const IntPoint& p = paths_[group_[k]].front();
      for (std::size_t j = 0; j < count; ++j) {
        const GridBox& box = boxes[j];
        if (j == k || p.X < box.left || p.X > box.right || p.Y < box.bottom || p.Y > box.top) continue;
        if (Encloses(paths_[group_[j]], p)) {
          around[k].push_back(j);
          outside[k] += turn[j];
        }
      }
    }
    const auto bounds = [&](std::size_t k) { return (outside[k] == 0) != (outside[k] + turn[k] == 0); };
    const auto isOuter = [&](std::size_t k) { return bounds(k) && outside[k] == 0; };
    std::vector<std::size_t> islandOf(count, count);
    std::vector<Island> islands;
    for (std::size_t k = 0; k < count; ++k) {
      if (!isOuter(k)) continue;
      islandOf[k] = islands.size();
      islands.push_back({PlaceOf(paths_[group_[k]]), {}});
    }
    std::vector<std::vector<std::pair<Place, std::size_t>>> holes(islands.size());
    for (std::size_t k = 0; k < count; ++k) {
      if (!bounds(k) || isOuter(k)) continue;
      std::size_t innermost = count;
      for (const std::size_t j : around[k]) {
        if (bounds(j) && (innermost == count || Magnitude(area[j]) < Magnitude(area[innermost]))) innermost = j;
      }
      if (innermost == count || !isOuter(innermost)) return std::nullopt;
      holes[islandOf[innermost]].emplace_back(PlaceOf(paths_[group_[k]]), k);
    }
    for (std::size_t k = 0; k < count; ++k) {
      if (!isOuter(k)) continue;
      std::vector<std::pair<Place, std::size_t>>& its = holes[islandOf[k]];
      std::stable_sort(its.begin(), its.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      Island& island = islands[islandOf[k]];
      for (const auto& hole : its) island.contours.push_back(Oriented(hole.second, false, contours));
      island.contours.push_back(Oriented(k, true, contours));
    }
    return islands;
  }

 private:
  // The segments are swept from left to right, each checked against those
  // whose horizontal reach overlaps its own.
  bool AnySegmentsMeet() const {
    std::vector<SegmentRef> segments;
    for (const std::size_t i : group_) {
      const Path& path = paths_[i];
      for (std::size_t k = 0; k < path.size(); ++k) {
        const cInt x0 = path[k].X, x1 = path[(k + 1) % path.size()].X;
        segments.push_back(
            {std::min(x0, x1), std::max(x0, x1), static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k)});
      }
    }
    std::sort(segments.begin(), segments.end(), [](const SegmentRef& a, const SegmentRef& b) {
      return a.left < b.left || (a.left == b.left && (a.path < b.path || (a.path == b.path && a.at < b.at)));
    });
    for (std::size_t k = 0; k < segments.size(); ++k) {
      const SegmentRef& s = segments[k];
      for (std::size_t m = k + 1; m < segments.size() && segments[m].left <= s.right; ++m) {
        const SegmentRef& t = segments[m];
        if (!Neighbours(s, t) && SegmentsMeet(From(s), To(s), From(t), To(t))) return true;
      }
    }
    return false;
  }

  const IntPoint& From(const SegmentRef& s) const { return paths_[s.path][s.at]; }
  const IntPoint& To(const SegmentRef& s) const {
    const Path& path = paths_[s.path];
    return path[(s.at + 1) % path.size()];
  }
  bool Neighbours(const SegmentRef& s, const SegmentRef& t) const {
    if (s.path != t.path) return false;
    const std::size_t n = paths_[s.path].size();
    return t.at == (s.at + 1) % n || s.at == (t.at + 1) % n;
  }

  static WideInt TwiceArea(const Path& path) {
    WideInt twice = 0;
    for (std::size_t i = 0; i < path.size(); ++i) twice += Turn(path.front(), path[i], path[(i + 1) % path.size()]);
    return twice;
  }
  static WideInt Magnitude(WideInt v) { return v < 0 ? -v : v; }

  // True when `p`, which lies on no segment of `path`, lies within it: a
  // ray from p to the right crosses it an odd number of times.
  static bool Encloses(const Path& path, const IntPoint& p) {
    bool inside = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const IntPoint &a = path[i], &b = path[(i + 1) % path.size()];
      if ((a.Y > p.Y) == (b.Y > p.Y)) continue;
      // The segment crosses the ray right of p when p lies to the left of
      // a segment going up, to the right of one going down.
      const int side = Sign(Turn(a, b, p));
      if (b.Y > a.Y ? side > 0 : side < 0) inside = !inside;
    }
    return inside;
  }

  // Contour k of the group, counter-clockwise for an outer boundary and
  // clockwise for a hole, its points keeping their corner marks.
  FlatContour Oriented(std::size_t k, bool outer, std::span<const FlatContour> contours) const {
    const Path& path = paths_[group_[k]];
    const std::vector<std::uint8_t>& corners = contours[group_[k]].corners;
    const bool reversed = (TwiceArea(path) > 0) != outer;
    FlatContour contour;
    contour.points.reserve(path.size());
    contour.corners.reserve(path.size());
    for (std::size_t m = 0; m < path.size(); ++m) {
      const std::size_t i = reversed ? path.size() - 1 - m : m;
      contour.points.push_back({FromGrid(path[i].X), FromGrid(path[i].Y)});
      contour.corners.push_back(corners[i]);
    }
    return contour;
  }

  const Paths& paths_;
  const std::vector<std::size_t>& group_;
};

// The line an edge lies on, a x + b y = c, its coefficients divided by
// their greatest common divisor and the first non-zero of a, b positive,
// so that edges on one line have one key; and the edge's reach along it.
struct EdgeOnLine {
  cInt a, b;
  WideInt c;
  WideInt from, to;  // along the line: the projection on (b, -a) turned
};

bool OnLineBefore(const EdgeOnLine& e, const EdgeOnLine& f) {
  if (e.a != f.a) return e.a < f.a;
  if (e.b != f.b) return e.b < f.b;
  if (e.c != f.c) return e.c < f.c;
  return e.from < f.from;
}

bool SameLine(const EdgeOnLine& e, const EdgeOnLine& f) { return e.a == f.a && e.b == f.b && e.c == f.c; }

std::optional<EdgeOnLine> LineOf(const IntPoint& p, const IntPoint& q) {
  cInt a = q.Y - p.Y, b = p.X - q.X;
  if (a == 0 && b == 0) return std::nullopt;
  const cInt divisor = std::gcd(a, b);
  a /= divisor, b /= divisor;
  if (a < 0 || (a == 0 && b < 0)) a = -a, b = -b;
  const WideInt along0 = WideInt(p.X) * b - WideInt(p.Y) * a, along1 = WideInt(q.X) * b - WideInt(q.Y) * a;
  return EdgeOnLine{a, b, WideInt(a) * p.X + WideInt(b) * p.Y, std::min(along0, along1), std::max(along0, along1)};
}

// The pairs of edges of the paths that lie on one line and overlap, counted
// until they pass `most`: on each line the edges by where they start, each
// overlapping the ones before it that have not ended.
std::int64_t CommonEdges(const Paths& paths, std::int64_t most) {
  std::vector<EdgeOnLine> edges;
  for (const Path& path : paths) {
    for (std::size_t k = 0; k < path.size(); ++k) {
      if (const std::optional<EdgeOnLine> edge = LineOf(path[k], path[(k + 1) % path.size()])) edges.push_back(*edge);
    }
  }
  std::sort(edges.begin(), edges.end(), OnLineBefore);
  std::int64_t pairs = 0;
  std::vector<WideInt> ends;  // of the edges on the line that have not ended, as a heap
  for (std::size_t i = 0; i < edges.size() && pairs <= most; ++i) {
    if (i == 0 || !SameLine(edges[i - 1], edges[i])) ends.clear();
    while (!ends.empty() && ends.front() <= edges[i].from) {
      std::pop_heap(ends.begin(), ends.end(), std::greater<>());
      ends.pop_back();
    }
    pairs += static_cast<std::int64_t>(ends.size());
    ends.push_back(edges[i].to);
    std::push_heap(ends.begin(), ends.end(), std::greater<>());
  }
  return pairs;
}

// True when a point of the tree's contours occurs twice: outlines that
// touch there.
bool AnyPointRepeats(const ClipperLib::PolyTree& tree) {
  std::vector<IntPoint> points;
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    points.insert(points.end(), node->Contour.begin(), node->Contour.end());
  }
  const auto before = [](const IntPoint& a, const IntPoint& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
  std::sort(points.begin(), points.end(), before);
  return std::adjacent_find(points.begin(), points.end(), [](const IntPoint& a, const IntPoint& b) {
           return a.X == b.X && a.Y == b.Y;
         }) != points.end();
}

// The union by the non-zero rule, its outlines neither crossing nor
// touching. Clipper's own separation of outlines that touch takes time that
// grows with the square of an outline's points, so it is asked for only when
// some outline does touch another or itself (a point repeated): the fine
// outlines of large lettering rarely do.
void UnionOf(const Paths& paths, ClipperLib::PolyTree& tree) {
  const std::int64_t contours = std::max<std::int64_t>(1, static_cast<std::int64_t>(paths.size()));
  CheckCommonEdges(CommonEdges(paths, kMostCommonEdgeWork / contours), paths.size());
  for (const bool strictly : {false, true}) {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(strictly);
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    if (!AnyPointRepeats(tree)) return;
  }
}

Paths UnionOf(const Paths& paths) {
  ClipperLib::PolyTree tree;
  UnionOf(paths, tree);
  Paths merged;
  ClipperLib::PolyTreeToPaths(tree, merged);
  return merged;
}

// The offset of a group of contours: their union grown or shrunk, rebuilt once more so that its
// outlines, too, neither cross nor touch.
// The outlines of the union of `paths` grown by `distance`.
Paths Grown(const Paths& paths, cInt distance, long double tolerance) {
  ClipperLib::ClipperOffset offset(2.0, static_cast<double>(tolerance * kGrid));
  offset.AddPaths(UnionOf(paths), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree grown;
  offset.Execute(grown, static_cast<double>(distance));
  Paths outlines;
  ClipperLib::PolyTreeToPaths(grown, outlines);
  return outlines;
}

// The union of parts that each fill their own outlines (none winds
// negatively), in order along y: the halves are joined first, then the two
// joined. Joined all at once, the outline of a long line grows by one part
// after another, and the polygon operations walk the whole of it for each
// part they add.
void JoinedInHalves(const std::vector<Paths>& parts, std::size_t from, std::size_t to, ClipperLib::PolyTree& tree) {
  if (to - from == 1) return UnionOf(parts[from], tree);
  const std::size_t middle = from + (to - from) / 2;
  Paths both;
  for (const auto& [first, last] : {std::pair{from, middle}, std::pair{middle, to}}) {
    ClipperLib::PolyTree half;
    JoinedInHalves(parts, first, last, half);
    Paths outlines;
    ClipperLib::PolyTreeToPaths(half, outlines);
    both.insert(both.end(), outlines.begin(), outlines.end());
  }
  UnionOf(both, tree);
}

// The offset of a group of contours that the distance joins: each set of
// contours that touch grown on its own, the grown sets then joined.
void OffsetIslands(const Paths& paths, cInt distance, long double tolerance, ClipperLib::PolyTree& tree) {
  std::vector<std::pair<cInt, Paths>> grown;
  for (const std::vector<std::size_t>& touching : TouchingGroups(paths)) {
    Paths members;
    cInt bottom = paths[touching.front()].front().Y;
    for (const std::size_t i : touching) {
      members.push_back(paths[i]);
      bottom = std::min(bottom, BoxOf(paths[i]).bottom);
    }
    grown.emplace_back(bottom, Grown(members, distance, tolerance));
  }
  std::stable_sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Paths> parts;
  for (auto& part : grown) parts.push_back(std::move(part.second));
  JoinedInHalves(parts, 0, parts.size(), tree);
}

// The polygon operations sweep a line across the plane from bottom to top,
// keeping the edges it crosses in a list that each new edge is put into in
// order: across a long line of lettering that list holds every glyph's
// edges, and a line of 4,500 letters grown into one shape took minutes. A
// group wider than it is high is therefore handed to them with x and y
// swapped, so that the sweep runs along the line, and swapped back after.
// The swap mirrors the contours; each is reversed after it too, so that
// outer boundaries keep their direction.
bool WiderThanHigh(const Paths& paths) {
  GridBox box = BoxOf(paths.front());
  for (const Path& path : paths) {
    const GridBox b = BoxOf(path);
    box = {std::min(box.left, b.left), std::min(box.bottom, b.bottom), std::max(box.right, b.right),
           std::max(box.top, b.top)};
  }
  return box.right - box.left > box.top - box.bottom;
}

void SwapAxes(Paths& paths) {
  for (Path& path : paths) {
    for (IntPoint& p : path) std::swap(p.X, p.Y);
  }
}

void SwapAxesBack(ClipperLib::PolyTree& tree) {
  for (ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    for (IntPoint& p : node->Contour) std::swap(p.X, p.Y);
    std::reverse(node->Contour.begin(), node->Contour.end());
  }
}

// Makes the tree of a group of contours by `operation`, along the group's
// longer side.
template <class Operation>
void AlongTheLongerSide(Paths members, ClipperLib::PolyTree& tree, Operation operation) {
  const bool swapped = WiderThanHigh(members);
  if (swapped) SwapAxes(members);
  operation(members, tree);
  if (swapped) SwapAxesBack(tree);
}

}  // namespace

std::vector<FlatContour> MergeFill(std::span<const FlatContour> contours) {
  const Paths paths = ToPaths(contours);
  std::vector<Island> islands;
  for (const std::vector<std::size_t>& group : TouchingGroups(paths)) {
    const PlainGroup plain(paths, group);
    if (plain.IsPlain()) {
      if (std::optional<std::vector<Island>> found = plain.Islands(contours)) {
        for (Island& island : *found) islands.push_back(std::move(island));
        continue;
      }
    }
    Paths members;
    CornerMarks marks;
    for (const std::size_t i : group) {
      members.push_back(paths[i]);
      marks.Add(paths[i], contours[i].corners);
    }
    marks.Sort();
    ClipperLib::PolyTree tree;
    AlongTheLongerSide(std::move(members), tree,
                       [](const Paths& part, ClipperLib::PolyTree& made) { UnionOf(part, made); });
    CollectIslands(tree, marks, islands);
  }
  return InPlaceOrder(std::move(islands));
}

std::vector<FlatContour> OffsetFill(std::span<const FlatContour> contours, long double distance,
                                    long double tolerance) {
  // Grouped as merging is, by boxes grown by the distance (and a step for
  // the rounding): the grown glyphs of different groups do not meet. A
  // shrinking offset stays within the boxes.
  const Paths paths = ToPaths(contours);
  const cInt step = ToGrid(distance);
  std::vector<Island> islands;
  for (const std::vector<std::size_t>& group : TouchingGroups(paths, std::max<cInt>(step, 0) + 1)) {
    Paths members;
    for (const std::size_t i : group) members.push_back(paths[i]);
    ClipperLib::PolyTree tree;
    AlongTheLongerSide(std::move(members), tree, [&](const Paths& part, ClipperLib::PolyTree& made) {
      OffsetIslands(part, step, tolerance, made);
    });
    CollectIslands(tree, CornerMarks(), islands);
  }
  std::vector<FlatContour> result = InPlaceOrder(std::move(islands));
  for (FlatContour& contour : result) MarkSharpTurns(contour);
  return result;
}

}  // namespace hollowtype
