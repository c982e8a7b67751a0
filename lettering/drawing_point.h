#pragma once

#include "geometry/plane_point.h"

namespace hollowtype {

// A point of the lettering in drawing units. The coordinates stay in extended
// precision from the glyph transform until they are formatted into the file,
// so the hatch stage and the writer see exactly the same values.
using DrawingPoint = ExtendedPoint;

}  // namespace hollowtype
