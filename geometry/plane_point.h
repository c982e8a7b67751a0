#pragma once

namespace hollowtype {

// A point of the plane, or a vector (the difference of two points). The same
// value type serves every unit (glyph units, drawing units); the aliases that
// name a point's unit say which. Two precisions are used: double, and long
// double (x87, 64-bit significand) where the arithmetic of the lettering must
// keep its extra bits until the numbers are written.
template <class Number>
struct BasicPoint {
  Number x = 0;
  Number y = 0;
  bool operator==(const BasicPoint&) const = default;
};

using PlanePoint = BasicPoint<double>;
using ExtendedPoint = BasicPoint<long double>;

}  // namespace hollowtype
