#pragma once

#include <string>
#include <vector>

#include "lettering/lettering_sink.h"

namespace hollowtype {

// One path the tool follows without lifting: a closed contour of straight and
// circular pieces (its last vertex joins the first, as in ArcContour), or an
// open stroke such as a hatch piece (its last vertex's bulge means nothing).
struct CutPath {
  std::vector<ArcVertex> vertices;
  bool closed = true;
};

}  // namespace hollowtype
