// libFuzzer target: the merge and the offset of arbitrary closed contours,
// as overlapping, self-crossing and degenerate glyphs give them. The first
// byte is the offset distance, then each contour is a count and that many
// points of two signed bytes (eighths of a drawing unit); inputs are kept
// small (a few contours of a few points) so that one cannot run long. The
// merged shape and the offset one have finite points only, and no two of
// their edges cross (beyond the file's resolution); the operations throw
// nothing but ShapeRangeError.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shapes/polygon_clipping.h"

namespace {

using namespace hollowtype;

constexpr std::size_t kMaxContours = 6;
constexpr std::size_t kMaxPoints = 24;  // of each contour

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "contour shaping: %s\n", what);
  std::abort();
}

std::vector<FlatContour> ContoursOf(const std::uint8_t* data, std::size_t size) {
  std::vector<FlatContour> contours;
  std::size_t at = 0;
  while (at < size && contours.size() < kMaxContours) {
    const std::size_t count = data[at++] % (kMaxPoints + 1);
    FlatContour& contour = contours.emplace_back();
    for (std::size_t i = 0; i < count && at + 1 < size; ++i, at += 2) {
      contour.points.push_back(
          {static_cast<std::int8_t>(data[at]) / 8.0L, static_cast<std::int8_t>(data[at + 1]) / 8.0L});
      contour.corners.push_back(1);
    }
  }
  return contours;
}

// A point on the operations' grid of 2^-30 drawing units, as an integer:
// the test of crossing edges is then exact.
struct GridPoint {
  std::int64_t x, y;
};

GridPoint OnGrid(const DrawingPoint& p) {
  return {static_cast<std::int64_t>(std::llround(std::ldexp(p.x, 30))),
          static_cast<std::int64_t>(std::llround(std::ldexp(p.y, 30)))};
}

int Side(GridPoint a, GridPoint b, GridPoint c) {
  const __int128 cross =
      static_cast<__int128>(b.x - a.x) * (c.y - a.y) - static_cast<__int128>(b.y - a.y) * (c.x - a.x);
  return (cross > 0) - (cross < 0);
}

// The distance of p from the segment ab, in grid units.
long double Distance(GridPoint p, GridPoint a, GridPoint b) {
  const long double dx = b.x - a.x, dy = b.y - a.y;
  const long double length2 = dx * dx + dy * dy;
  long double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0L, 1.0L);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The file's resolution, a millionth of a drawing unit, in grid units.
constexpr long double kResolution = 1e-6L * (1LL << 30);

// Whether edges ab and cd cross each other: each one's ends on the two sides
// of the other, every end further than the file's resolution from the other
// edge. An end within it touches, as written: the grid the operations round
// to is finer than the file, and an edge may pass a hair beside a vertex it
// meets.
bool Cross(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
  if (!(Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0)) return false;
  return std::min({Distance(a, c, d), Distance(b, c, d), Distance(c, a, b), Distance(d, a, b)}) > kResolution;
}

void CheckShape(const std::vector<FlatContour>& shape, const char* operation) {
  std::vector<std::pair<GridPoint, GridPoint>> edges;
  for (const FlatContour& contour : shape) {
    if (contour.corners.size() != contour.points.size()) Fail("a contour's corner marks do not match its points");
    for (std::size_t i = 0; i < contour.points.size(); ++i) {
      const DrawingPoint& p = contour.points[i];
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail("a point is not finite");
      edges.push_back({OnGrid(p), OnGrid(contour.points[(i + 1) % contour.points.size()])});
    }
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      if (Cross(edges[i].first, edges[i].second, edges[j].first, edges[j].second)) {
        std::fprintf(stderr, "contour shaping: after %s, ", operation);
        Fail("two edges cross");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const long double distance = static_cast<std::int8_t>(data[0]) / 32.0L;
  const std::vector<FlatContour> contours = ContoursOf(data + 1, size - 1);
  try {
    CheckShape(MergeFill(contours), "merging");
    CheckShape(OffsetFill(contours, distance, 0.01L), "offsetting");
  } catch (const ShapeRangeError&) {
    // Refused with a reason: fine (the points here are small, so it should not be).
  }
  return 0;
}
