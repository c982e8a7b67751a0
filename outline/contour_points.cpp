#include "outline/contour_points.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace hollowtype {
namespace {

// A NaN pattern: NaN points are never stored, so it cannot be a real key.
constexpr std::uint64_t kEmptyBits = ~std::uint64_t{0};
constexpr std::size_t kInitialSlots = 64;

bool IsNaN(GlyphPoint p) { return std::isnan(p.x) || std::isnan(p.y); }

}  // namespace

ContourPoints::ContourPoints(GlyphPoint start) : slots_(kInitialSlots, Key{kEmptyBits, kEmptyBits}) {
  points_.push_back(start);
  if (!IsNaN(start)) Insert(KeyOf(start));
}

void ContourPoints::Restart(GlyphPoint start) {
  points_.clear();
  std::fill(slots_.begin(), slots_.end(), Key{kEmptyBits, kEmptyBits});
  used_ = 0;
  points_.push_back(start);
  if (!IsNaN(start)) Insert(KeyOf(start));
}

// Equal doubles must give equal keys: +0.0 and -0.0 compare equal, so both
// become the bits of +0.0 (adding +0.0 turns -0.0 into +0.0).
ContourPoints::Key ContourPoints::KeyOf(GlyphPoint p) {
  return {std::bit_cast<std::uint64_t>(p.x + 0.0), std::bit_cast<std::uint64_t>(p.y + 0.0)};
}

std::size_t ContourPoints::Hash(const Key& k) {
  std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull ^ std::rotl(k.y * 0xBF58476D1CE4E5B9ull, 31);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::size_t ContourPoints::Find(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Hash(key) & mask;
  while (slots_[at].x != kEmptyBits && !(slots_[at] == key)) at = (at + 1) & mask;
  return at;
}

void ContourPoints::Insert(const Key& key) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  slots_[Find(key)] = key;
  ++used_;
}

void ContourPoints::Grow() {
  std::vector<Key> old(slots_.size() * 2, Key{kEmptyBits, kEmptyBits});
  old.swap(slots_);
  for (const Key& key : old) {
    if (key.x != kEmptyBits) slots_[Find(key)] = key;
  }
}

bool ContourPoints::ContainsPoint(GlyphPoint p) const {
  if (IsNaN(p)) return false;
  return slots_[Find(KeyOf(p))].x != kEmptyBits;
}

// One probe finds the point or the free slot it takes, unless the table
// must grow first.
bool ContourPoints::Append(GlyphPoint p) {
  if (IsNaN(p)) {
    points_.push_back(p);
    return true;
  }
  const Key key = KeyOf(p);
  std::size_t at = Find(key);
  if (slots_[at].x != kEmptyBits) return false;
  points_.push_back(p);
  if (2 * (used_ + 1) > slots_.size()) {
    Grow();
    at = Find(key);
  }
  slots_[at] = key;
  ++used_;
  return true;
}

}  // namespace hollowtype
