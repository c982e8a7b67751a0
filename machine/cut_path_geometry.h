#pragma once

#include <cstddef>
#include <vector>

#include "lettering/drawing_point.h"
#include "machine/cut_path.h"

namespace hollowtype {

// The box around a path, its arcs' outermost points included.
struct PathBox {
  DrawingPoint low;
  DrawingPoint high;

  bool Holds(const DrawingPoint& p) const { return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y; }
  bool Holds(const PathBox& other) const { return Holds(other.low) && Holds(other.high); }
};

// `path` must have a vertex.
PathBox BoxOf(const CutPath& path);

// The area a closed contour encloses, counter-clockwise positive: the polygon
// of its vertices plus or minus each arc's circular segment.
long double SignedArea(const std::vector<ArcVertex>& contour);

// True when `p` lies inside the closed contour by the even-odd rule. The
// contour's region is its polygon with every arc's circular segment (between
// chord and arc) added or taken away, so the point's parity is the polygon's
// parity flipped once for each segment that holds it.
bool Encloses(const std::vector<ArcVertex>& contour, const DrawingPoint& p);

// The same closed contour run the other way, from the same first vertex.
std::vector<ArcVertex> Reversed(const std::vector<ArcVertex>& contour);

// The same open stroke run from its last vertex to its first.
std::vector<ArcVertex> ReversedStroke(const std::vector<ArcVertex>& stroke);

// The vertices of a closed contour where its direction turns sharply (more
// than half a right angle, the arcs' own tangents counted): where a cut can
// begin and end without a mark on a smooth stretch.
std::vector<std::size_t> CornersOf(const std::vector<ArcVertex>& contour);

// The same closed contour beginning at vertex `first`.
std::vector<ArcVertex> StartingAt(const std::vector<ArcVertex>& contour, std::size_t first);

}  // namespace hollowtype
