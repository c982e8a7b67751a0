/*
 * Finds the nearest pending start with a grid of square cells laid over the given bounds. Add
 * files each start under its cell; Nearest visits the cells ring by ring around the query point,
 * and Visit both compares starts and discards those no longer pending. Searching therefore changes
 * the index: a start dropped once does not come back unless it is added again.
 */
#include "machine/nearest_start_index.h"

#include <algorithm>
#include <cmath>

namespace hollowtype {
namespace {

// Enough cells for the starts of a long hatched text, not more memory than
// the starts themselves take.
constexpr std::size_t kMaxCells = std::size_t{1} << 20;

// The extra cell gives an extent of 0 one cell and leaves a place for a point exactly on the far
// edge.
std::size_t CellCount(long double extent, long double cell) {
  return static_cast<std::size_t>(std::floor(extent / cell)) + 1;
}

}  // namespace

NearestStartIndex::NearestStartIndex(const PathBox& bounds, std::size_t expected) : low_(bounds.low) {
  const long double width = bounds.high.x - bounds.low.x;
  const long double height = bounds.high.y - bounds.low.y;
  const long double cells = static_cast<long double>(std::clamp<std::size_t>(expected, 1, kMaxCells));
  const long double longer = std::max(width, height);
  // Aims at about one cell per expected start: a 100 by 25 box with 100 starts gets cells of side
  // 5, so 21 columns and 6 rows. A box without area is divided along its longer side.
  cell_ = width > 0 && height > 0 ? std::sqrt(width * height / cells) : longer / cells;
  // Keeps a long, thin box from getting too many columns or rows: neither count exceeds about half
  // of kMaxCells.
  cell_ = std::max(cell_, longer / static_cast<long double>(kMaxCells) * 2);
  // Starts that all share one point give a side of 0, which CellCount could not divide by.
  if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 1;
  columns_ = CellCount(width, cell_);
  rows_ = CellCount(height, cell_);
  cells_.resize(columns_ * rows_);
}

std::size_t NearestStartIndex::Column(long double x) const {
  const long double column = std::floor((x - low_.x) / cell_);
  // Clamping comes before the cast because a point left of the box gives a negative number. The
  // query point may lie outside the box; it then searches from the nearest edge column.
  return static_cast<std::size_t>(std::clamp<long double>(column, 0, static_cast<long double>(columns_ - 1)));
}

std::size_t NearestStartIndex::Row(long double y) const {
  const long double row = std::floor((y - low_.y) / cell_);
  return static_cast<std::size_t>(std::clamp<long double>(row, 0, static_cast<long double>(rows_ - 1)));
}

void NearestStartIndex::Add(const Start& start) {
  cells_[Row(start.at.y) * columns_ + Column(start.at.x)].push_back(start);
  ++stored_;
}

void NearestStartIndex::Visit(std::size_t column, std::size_t row, const DrawingPoint& p,
                              const std::function<bool(std::size_t)>& pending, std::optional<Start>& best,
                              long double& bestDistance) {
  std::vector<Start>& cell = cells_[row * columns_ + column];
  for (std::size_t i = 0; i < cell.size();) {
    if (!pending(cell[i].path)) {
      // The last start fills the gap, so i stays put and the moved start is looked at next. The
      // order within a cell carries no meaning.
      cell[i] = cell.back();
      cell.pop_back();
      --stored_;
      continue;
    }
    const long double distance = std::hypot(cell[i].at.x - p.x, cell[i].at.y - p.y);
    if (!best || distance < bestDistance) {
      best = cell[i];
      bestDistance = distance;
    }
    ++i;
  }
}

// Ring r holds the cells r columns or rows away from the tool's cell; every
// point in ring r + 1 lies at least r cells away, so the search ends once the
// best point found is no further than that.
std::optional<NearestStartIndex::Start> NearestStartIndex::Nearest(const DrawingPoint& p,
                                                                   const std::function<bool(std::size_t)>& pending) {
  std::optional<Start> best;
  long double bestDistance = 0;
  const auto column = static_cast<std::ptrdiff_t>(Column(p.x));
  const auto row = static_cast<std::ptrdiff_t>(Row(p.y));
  const auto columns = static_cast<std::ptrdiff_t>(columns_);
  const auto rows = static_cast<std::ptrdiff_t>(rows_);
  const std::ptrdiff_t rings = std::max(columns, rows);
  // Visits lower stored_ as they drop starts, so the loop also ends once the index is empty. The
  // result is then empty unless a pending start was found.
  for (std::ptrdiff_t r = 0; r <= rings && stored_ > 0; ++r) {
    const auto visit = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      if (x < 0 || x >= columns || y < 0 || y >= rows) return;
      Visit(static_cast<std::size_t>(x), static_cast<std::size_t>(y), p, pending, best, bestDistance);
    };
    for (std::ptrdiff_t x = column - r; x <= column + r; ++x) {
      visit(x, row - r);
      // Ring 0 is a single cell, which must not be visited twice.
      if (r > 0) visit(x, row + r);
    }
    // The two side columns leave out the corners, which the rows above have covered.
    for (std::ptrdiff_t y = row - r + 1; y <= row + r - 1; ++y) {
      visit(column - r, y);
      visit(column + r, y);
    }
    if (best && bestDistance <= static_cast<long double>(r) * cell_) break;
  }
  return best;
}

}  // namespace hollowtype
