#pragma once

#include <vector>

#include "lettering/lettering_sink.h"
#include "outline/adaptive_flattening.h"

namespace hollowtype {

// Circular arcs fitted to a flattened contour: every point of the result lies
// within `tolerance` of the contour and every point of the contour within
// `tolerance` of the result. Between two corners the points lie on one
// smooth curve, which is covered by biarcs -- two arcs meeting with a common
// tangent, taking the curve's direction at both ends -- so that the arcs
// follow one another without a kink; a part that no biarc fits within the
// tolerance is halved until one does. A part whose points lie within the
// tolerance of their chord is a straight piece, so straight pieces stay
// straight. Bulges are rounded to the six decimals written, and the
// tolerance is checked on the arcs as written.
std::vector<ArcVertex> FitArcs(const FlatContour& contour, long double tolerance);

}  // namespace hollowtype
