#pragma once

namespace hollowtype {

// A point of a drawing in drawing units.
struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

}  // namespace hollowtype
