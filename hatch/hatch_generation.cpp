#include "hatch/hatch_generation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hollowtype {
namespace {

constexpr long double kShortestPiece = 0.001L;

// The crossings of the glyph grouped by line, lines in order, each group in the
// order of recording (a stable counting sort on the line number).
struct LineGroups {
  std::int32_t firstLine = 0;
  std::vector<std::size_t> starts;  // group of line firstLine + k: [starts[k], starts[k + 1])
  std::vector<std::size_t> order;   // indices into the recorded crossings
};

LineGroups GroupByLine(std::span<const HatchCrossing> recorded) {
  LineGroups groups;
  if (recorded.empty()) return groups;
  const auto [lowest, highest] = std::minmax_element(
      recorded.begin(), recorded.end(), [](const HatchCrossing& a, const HatchCrossing& b) { return a.line < b.line; });
  groups.firstLine = lowest->line;
  groups.starts.assign(static_cast<std::size_t>(highest->line - groups.firstLine) + 2, 0);
  for (const HatchCrossing& c : recorded) ++groups.starts[static_cast<std::size_t>(c.line - groups.firstLine) + 1];
  for (std::size_t k = 1; k < groups.starts.size(); ++k) groups.starts[k] += groups.starts[k - 1];
  groups.order.resize(recorded.size());
  std::vector<std::size_t> next(groups.starts.begin(), groups.starts.end() - 1);
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    groups.order[next[static_cast<std::size_t>(recorded[i].line - groups.firstLine)]++] = i;
  }
  return groups;
}

struct Placed {
  long double distance;  // from the start of the hatch line
  const ExtendedPoint* point;
};

// One line's crossings ordered by their distance from the line's start; equal
// distances keep the order of recording. A line mostly has a handful of
// crossings, which an insertion sort orders fastest.
void PlaceAlongLine(std::span<const std::size_t> group, std::span<const HatchCrossing> recorded,
                    const ExtendedPoint& lineStart, std::vector<Placed>& placed) {
  constexpr std::size_t kFew = 32;
  const auto nearer = [](const Placed& a, const Placed& b) { return a.distance < b.distance; };
  placed.clear();
  for (std::size_t index : group) {
    const ExtendedPoint& p = recorded[index].point;
    const Placed item{PointDistance(lineStart, p), &p};
    if (group.size() > kFew) {
      placed.push_back(item);
      continue;
    }
    auto at = placed.end();
    while (at != placed.begin() && nearer(item, *(at - 1))) --at;
    placed.insert(at, item);
  }
  if (group.size() > kFew) std::stable_sort(placed.begin(), placed.end(), nearer);
}

void JoinLine(std::span<const Placed> line, const HatchPieceSink& sink) {
  if (line.size() % 2 != 0) return;
  for (std::size_t i = 0; i < line.size(); i += 2) {
    const ExtendedPoint& a = *line[i].point;
    const ExtendedPoint& b = *line[i + 1].point;
    if (PointDistance(a, b) > kShortestPiece) sink(a, b);
  }
}

}  // namespace

void JoinHatchCrossings(const HatchCrossings& crossings, const HatchFamily& family, const HatchPieceSink& sink) {
  const std::span<const HatchCrossing> recorded = crossings.Recorded();
  const LineGroups groups = GroupByLine(recorded);
  const std::span<const std::size_t> order(groups.order);
  std::vector<Placed> placed;
  for (std::size_t k = 0; k + 1 < groups.starts.size(); ++k) {
    const auto line = static_cast<std::int32_t>(groups.firstLine + static_cast<std::int32_t>(k));
    PlaceAlongLine(order.subspan(groups.starts[k], groups.starts[k + 1] - groups.starts[k]), recorded,
                   HatchLineStart(family, line), placed);
    JoinLine(placed, sink);
  }
}

void EmitHatchLines(const HatchCrossings& crossings, const HatchFamily& family, LetteringSink& sink,
                    std::string_view layer) {
  thread_local std::vector<HatchPiece> pieces;
  pieces.clear();
  JoinHatchCrossings(crossings, family, [&](const ExtendedPoint& a, const ExtendedPoint& b) {
    pieces.push_back({{a.x, a.y}, {b.x, b.y}});
  });
  if (!pieces.empty()) sink.HatchPieces(layer, pieces);
}

}  // namespace hollowtype
