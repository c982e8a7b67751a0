#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "outline/outline_types.h"

namespace hollowtype {

// The points of the contour being read, in glyph units. Entry 0 is the
// contour's start point. A point equal (exactly, as doubles) to one already in
// the contour is never appended a second time; the set of points seen makes
// that test cheap for long contours.
class ContourPoints {
 public:
  explicit ContourPoints(GlyphPoint start);

  // True when a point with exactly the same x and y is already in the contour.
  // NaN matches nothing.
  bool ContainsPoint(GlyphPoint p) const;
  // Appends `p` unless ContainsPoint(p); returns whether it was appended.
  bool Append(GlyphPoint p);

  const std::vector<GlyphPoint>& Points() const { return points_; }
  std::size_t Count() const { return points_.size(); }
  GlyphPoint Start() const { return points_.front(); }

 private:
  struct Key {
    std::uint64_t x, y;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  static Key KeyOf(GlyphPoint p);
  std::vector<GlyphPoint> points_;
  std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace hollowtype
