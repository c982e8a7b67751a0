#include "outline/contour_points.h"

#include <bit>
#include <cmath>

namespace hollowtype {

ContourPoints::ContourPoints(GlyphPoint start) {
  points_.push_back(start);
  if (!std::isnan(start.x) && !std::isnan(start.y)) seen_.insert(KeyOf(start));
}

// Equal doubles must give equal keys: +0.0 and -0.0 compare equal, so both
// become the bits of +0.0 (adding +0.0 turns -0.0 into +0.0).
ContourPoints::Key ContourPoints::KeyOf(GlyphPoint p) {
  return {std::bit_cast<std::uint64_t>(p.x + 0.0), std::bit_cast<std::uint64_t>(p.y + 0.0)};
}

std::size_t ContourPoints::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
  h ^= (k.y + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

bool ContourPoints::ContainsPoint(GlyphPoint p) const {
  if (std::isnan(p.x) || std::isnan(p.y)) return false;
  return seen_.contains(KeyOf(p));
}

bool ContourPoints::Append(GlyphPoint p) {
  if (ContainsPoint(p)) return false;
  points_.push_back(p);
  if (!std::isnan(p.x) && !std::isnan(p.y)) seen_.insert(KeyOf(p));
  return true;
}

}  // namespace hollowtype
