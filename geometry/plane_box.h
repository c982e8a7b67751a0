#pragma once

#include <algorithm>

#include "geometry/plane_point.h"

namespace hollowtype {

// The smallest rectangle, sides along the axes, holding the points added to
// it; empty until the first point.
template <class Number>
struct BasicBox {
  Number left = 0;
  Number bottom = 0;
  Number right = 0;
  Number top = 0;
  bool empty = true;

  Number Width() const { return right - left; }
  Number Height() const { return top - bottom; }

  void Add(const BasicPoint<Number>& p) {
    if (empty) {
      left = right = p.x;
      bottom = top = p.y;
      empty = false;
      return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
};

using PlaneBox = BasicBox<double>;
using ExtendedBox = BasicBox<long double>;

}  // namespace hollowtype
