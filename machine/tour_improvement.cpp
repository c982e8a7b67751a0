/*
 * Shortens the travel between the paths of an existing tour by local changes, measuring only the
 * ways between paths and the one from home to the first. Each round first picks where contours
 * begin, then turns stretches around. Every path needs at least one vertex. paths and numbers must
 * stay in step, with positions as the inverse of numbers, while holders is keyed by number and so
 * survives any reordering.
 */
#include "machine/tour_improvement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "machine/cut_path_geometry.h"

namespace hollowtype {
namespace {

// The longest stretch tried, and how often the tour is gone over.
constexpr std::size_t kLongestStretch = 40;
constexpr int kRounds = 3;
// A change must save more than this share of the way it replaces: rounding
// must not make the rounds swap stretches back and forth.
constexpr long double kLeastSaving = 1e-12L;

long double Distance(const DrawingPoint& a, const DrawingPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

const DrawingPoint& StartOf(const CutPath& path) { return path.vertices.front().at; }
const DrawingPoint& EndOf(const CutPath& path) {
  return path.closed ? path.vertices.front().at : path.vertices.back().at;
}

// A contour without corners offers all its vertices, so there is a candidate in either case.
std::vector<std::size_t> StartsOf(const std::vector<ArcVertex>& contour) {
  std::vector<std::size_t> starts = CornersOf(contour);
  if (starts.empty()) {
    starts.resize(contour.size());
    for (std::size_t v = 0; v < contour.size(); ++v) starts[v] = v;
  }
  return starts;
}

// Goes from front to back, so each contour is measured from the start just chosen for the one
// before it, but towards the current start of the one after it. Coming from (0, 0) and going on to
// (10, 0), a corner at (5, 1) costs about 10.2 and one at (5, 5) about 14.1, so the first wins.
void ChooseContourStarts(CuttingTour& tour, const DrawingPoint& home) {
  for (std::size_t k = 0; k < tour.paths.size(); ++k) {
    CutPath& path = tour.paths[k];
    if (!path.closed) continue;
    const DrawingPoint& before = k == 0 ? home : EndOf(tour.paths[k - 1]);
    const auto cost = [&](const DrawingPoint& start) {
      const long double in = Distance(before, start);
      return k + 1 < tour.paths.size() ? in + Distance(start, StartOf(tour.paths[k + 1])) : in;
    };
    std::size_t best = 0;
    long double bestCost = cost(path.vertices.front().at);
    for (const std::size_t v : StartsOf(path.vertices)) {
      const long double c = cost(path.vertices[v].at);
      if (c < bestCost * (1 - kLeastSaving)) {
        best = v;
        bestCost = c;
      }
    }
    if (best != 0) path.vertices = StartingAt(path.vertices, best);
  }
}

// The stretch from `first` to `last` run backwards.
void ReverseStretch(CuttingTour& tour, std::size_t first, std::size_t last) {
  const auto begin = static_cast<std::ptrdiff_t>(first);
  const auto end = static_cast<std::ptrdiff_t>(last) + 1;
  std::reverse(tour.paths.begin() + begin, tour.paths.begin() + end);
  std::reverse(tour.numbers.begin() + begin, tour.numbers.begin() + end);
  for (std::size_t k = first; k <= last; ++k) {
    // Later holder checks read positions, so it must follow each move at once.
    tour.positions[tour.numbers[k]] = k;
    if (!tour.paths[k].closed) tour.paths[k].vertices = ReversedStroke(tour.paths[k].vertices);
  }
}

// One round of trying every short stretch backwards; true when it changed the tour.
bool ReverseStretches(CuttingTour& tour, const DrawingPoint& home) {
  bool changed = false;
  const std::size_t n = tour.paths.size();
  for (std::size_t first = 0; first < n; ++first) {
    const DrawingPoint before = first == 0 ? home : EndOf(tour.paths[first - 1]);
    std::size_t nearestHolder = std::numeric_limits<std::size_t>::max();
    for (std::size_t last = first; last < n && last < first + kLongestStretch; ++last) {
      for (const std::size_t holder : tour.holders[tour.numbers[last]]) {
        nearestHolder = std::min(nearestHolder, tour.positions[holder]);
      }
      // Holders stand after what they hold, so one at or before last lies inside the stretch, and
      // turning it would put the holder first. Longer stretches would contain it too, hence the
      // break. If the path at 4 is held by the one at 7, stretch 4 to 6 may turn but 4 to 7 may
      // not.
      if (nearestHolder <= last) break;
      const DrawingPoint& in = StartOf(tour.paths[first]);
      const DrawingPoint& out = EndOf(tour.paths[last]);
      // Turning a stretch leaves the ways inside it equally long, so only its two ends are
      // compared. On a line from home at 0, strokes 10 to 6 and 5 to 1 need 10 to enter; turned as
      // a pair they need 1. The tour's last path has no way out to count.
      long double now = Distance(before, in);
      long double reversed = Distance(before, out);
      if (last + 1 < n) {
        now += Distance(out, StartOf(tour.paths[last + 1]));
        reversed += Distance(in, StartOf(tour.paths[last + 1]));
      }
      if (reversed < now * (1 - kLeastSaving) - kLeastSaving) {
        ReverseStretch(tour, first, last);
        changed = true;
        // in and out refer into paths that have just been rearranged, so they must not be read
        // again; the search goes on from the next first.
        break;
      }
    }
  }
  return changed;
}

}  // namespace

void ImproveTour(CuttingTour& tour, const DrawingPoint& home) {
  for (int round = 0; round < kRounds; ++round) {
    ChooseContourStarts(tour, home);
    // A round that turned no stretch ends the work early.
    if (!ReverseStretches(tour, home)) break;
  }
}

}  // namespace hollowtype
