// The index of the points where paths begin finds the nearest one left, as
// looking at every one does.
#include "machine/nearest_start_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "machine/machine_fixtures.h"

namespace hollowtype {
namespace {

struct IndexCase {
  std::size_t expected;  // the number of starts the index is made for
  DrawingPoint query;    // where the queries begin
};

class NearestStart : public ::testing::TestWithParam<IndexCase> {};

// Starts in clusters and alone, some of their paths cut on the way; each
// query from where the last found start was (first from inside the field,
// or far outside it).
TEST_P(NearestStart, FindsTheNearestStartOfAPathLeft) {
  const std::vector<CutPath> strokes = test::ScatteredStrokes(300);
  NearestStartIndex index({{0, 0}, {1010, 1010}}, GetParam().expected);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    index.Add({strokes[i].vertices.front().at, i, 0});
    index.Add({strokes[i].vertices.back().at, i, 1});
  }
  std::vector<bool> cut(strokes.size(), false);
  for (std::size_t i = 0; i < strokes.size(); i += 7) cut[i] = true;
  const auto pending = [&](std::size_t path) { return !cut[path]; };
  DrawingPoint at = GetParam().query;
  for (;;) {
    const auto found = index.Nearest(at, pending);
    long double nearest = INFINITY;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      if (cut[i]) continue;
      for (const ArcVertex& end : strokes[i].vertices)
        nearest = std::min(nearest, std::hypot(end.at.x - at.x, end.at.y - at.y));
    }
    if (!found) {
      EXPECT_EQ(nearest, INFINITY);
      break;
    }
    ASSERT_FALSE(cut[found->path]);
    ASSERT_EQ(std::hypot(found->at.x - at.x, found->at.y - at.y), nearest);
    cut[found->path] = true;
    at = found->at;
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, NearestStart,
                         ::testing::Values(IndexCase{600, {500, 500}}, IndexCase{1, {500, 500}},
                                           IndexCase{100000, {-3000, 200}}, IndexCase{600, {5000, 5000}}));

}  // namespace
}  // namespace hollowtype
