#pragma once

#include <vector>

#include "lettering/drawing_point.h"

namespace hollowtype {

// The piece from `from` to `to` with `bulge` (see ArcVertex) as straight
// chords, each within `tolerance` of the arc (its middle rises no more above
// the chord), all of equal length: the points after `from`, `to` last. A
// straight piece is the one point `to`.
std::vector<DrawingPoint> ChordsOfArc(const DrawingPoint& from, const DrawingPoint& to, long double bulge,
                                      long double tolerance);

}  // namespace hollowtype
