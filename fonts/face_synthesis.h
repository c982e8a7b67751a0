#pragma once

namespace hollowtype {

// A 2x2 matrix on font coordinates: x' = xx*x + xy*y, y' = yx*x + yy*y. The
// oblique style fontconfig synthesises for a family without italics is a shear
// with xy = 0.2.
struct StyleMatrix {
  double xx = 1;
  double xy = 0;
  double yx = 0;
  double yy = 1;

  bool IsIdentity() const { return xx == 1 && xy == 0 && yx == 0 && yy == 1; }
};

// The styles the font file lacks and that are made up from its outlines.
struct FaceSynthesis {
  bool embolden = false;
  StyleMatrix matrix;
};

}  // namespace hollowtype
