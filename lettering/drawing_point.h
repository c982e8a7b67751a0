#pragma once

namespace hollowtype {

// A point of the lettering in drawing units. The coordinates stay in extended
// precision from the glyph transform until they are formatted into the file,
// so the hatch stage and the writer see exactly the same values.
struct DrawingPoint {
  long double x = 0;
  long double y = 0;
};

}  // namespace hollowtype
