/*
 * Orders a job by a greedy walk over the nesting of its contours. The index holds the starts of a
 * path only once everything that path holds is cut. Each turn of the loop takes the start nearest
 * the tool, turns the path to begin there and moves the tool to its end, then lowers the counts of
 * the contours around it, which may open one. The finished tour goes to ImproveTour with its
 * holders and positions.
 */
#include "machine/cutting_order.h"

#include <algorithm>

#include "machine/contour_nesting.h"
#include "machine/cut_path_geometry.h"
#include "machine/nearest_start_index.h"
#include "machine/tour_improvement.h"

namespace hollowtype {
namespace {

PathBox BoxOfAll(const std::vector<CutPath>& paths, const DrawingPoint& home) {
  PathBox all{home, home};
  for (const CutPath& path : paths) {
    const PathBox box = BoxOf(path);
    all.low = {std::min(all.low.x, box.low.x), std::min(all.low.y, box.low.y)};
    all.high = {std::max(all.high.x, box.high.x), std::max(all.high.y, box.high.y)};
  }
  return all;
}

void AddStarts(NearestStartIndex& index, const std::vector<CutPath>& paths, std::size_t path) {
  const std::vector<ArcVertex>& vertices = paths[path].vertices;
  if (!paths[path].closed) {
    index.Add({vertices.front().at, path, 0});
    // The last vertex's number stands for a start at the far end: Prepared reverses a stroke for
    // any number but 0.
    index.Add({vertices.back().at, path, vertices.size() - 1});
    return;
  }
  const std::vector<std::size_t> corners = CornersOf(vertices);
  if (corners.empty()) {
    for (std::size_t v = 0; v < vertices.size(); ++v) index.Add({vertices[v].at, path, v});
  } else {
    for (const std::size_t v : corners) index.Add({vertices[v].at, path, v});
  }
}

bool CounterClockwiseWanted(std::size_t depth, MillingDirection direction) {
  const bool outer = depth % 2 == 0;
  return direction == MillingDirection::kConventional ? outer : !outer;
}

// The path begun at `vertex` and run the way the order wants it.
CutPath Prepared(const CutPath& path, std::size_t vertex, std::size_t depth, MillingDirection direction) {
  if (!path.closed) return {vertex == 0 ? path.vertices : ReversedStroke(path.vertices), false};
  std::vector<ArcVertex> contour = StartingAt(path.vertices, vertex);
  // Reversed keeps the first vertex, so the start chosen by StartingAt survives the turn.
  if ((SignedArea(contour) > 0) != CounterClockwiseWanted(depth, direction)) contour = Reversed(contour);
  return {std::move(contour), true};
}

}  // namespace

std::vector<CutPath> OrderForCutting(std::vector<CutPath> paths, const CuttingOrderOptions& options) {
  std::erase_if(paths, [](const CutPath& path) { return path.vertices.empty(); });
  if (paths.empty()) return {};
  ContourNesting nesting = NestingOf(paths);
  // How many paths each contour holds that are still to cut.
  std::vector<std::size_t> heldLeft(paths.size(), 0);
  // With an outer contour and one hole in it, the outer's count is 1 and the hole's 0, so only the
  // hole can come first.
  for (const auto& holders : nesting.holders) {
    for (const std::size_t holder : holders) ++heldLeft[holder];
  }
  // An upper bound: a path's starts are added once, and its corners are at most all its vertices.
  std::size_t starts = 0;
  for (const CutPath& path : paths) starts += path.closed ? path.vertices.size() : 2;
  NearestStartIndex index(BoxOfAll(paths, options.home), starts);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (heldLeft[i] == 0) AddStarts(index, paths, i);
  }
  std::vector<bool> cut(paths.size(), false);
  // A path's other starts stay in the index after it is cut, so the search must pass over them.
  const auto pending = [&](std::size_t path) { return !cut[path]; };
  CuttingTour tour;
  tour.paths.reserve(paths.size());
  tour.positions.resize(paths.size());
  DrawingPoint tool = options.home;
  while (const auto next = index.Nearest(tool, pending)) {
    cut[next->path] = true;
    tour.positions[next->path] = tour.paths.size();
    tour.numbers.push_back(next->path);
    const CutPath& path = tour.paths.emplace_back(
        Prepared(paths[next->path], next->vertex, nesting.Depth(next->path), options.direction));
    tool = path.closed ? path.vertices.front().at : path.vertices.back().at;
    for (const std::size_t holder : nesting.holders[next->path]) {
      if (--heldLeft[holder] == 0) AddStarts(index, paths, holder);
    }
  }
  // The loop reads the holders up to its last turn, so they can be moved away only here.
  tour.holders = std::move(nesting.holders);
  ImproveTour(tour, options.home);
  return std::move(tour.paths);
}

}  // namespace hollowtype
