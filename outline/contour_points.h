#pragma once

#include <cstdint>
#include <vector>

#include "outline/outline_types.h"

namespace hollowtype {

// The points of the contour being read, in glyph units. Entry 0 is the
// contour's start point. A point equal (exactly, as doubles) to one already in
// the contour is never appended a second time; a hash set of the points seen
// makes that test cheap for long contours.
class ContourPoints {
 public:
  explicit ContourPoints(GlyphPoint start);

  // Starts the contour again at `start`, keeping the memory of the points
  // and of the table of those seen.
  void Restart(GlyphPoint start);

  // True when a point with exactly the same x and y is already in the contour.
  // NaN matches nothing.
  bool ContainsPoint(GlyphPoint p) const;
  // Appends `p` unless ContainsPoint(p); returns whether it was appended.
  bool Append(GlyphPoint p);

  const std::vector<GlyphPoint>& Points() const { return points_; }
  std::size_t Count() const { return points_.size(); }
  GlyphPoint Start() const { return points_.front(); }

 private:
  // The bit patterns of a point's coordinates, -0.0 taken as +0.0.
  struct Key {
    std::uint64_t x, y;
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(GlyphPoint p);
  static std::size_t Hash(const Key& k);
  // The slot of `key`, or of the empty slot where it would go.
  std::size_t Find(const Key& key) const;
  void Insert(const Key& key);
  void Grow();

  std::vector<GlyphPoint> points_;
  std::vector<Key> slots_;  // open addressing; kEmpty marks a free slot
  std::size_t used_ = 0;
};

}  // namespace hollowtype
