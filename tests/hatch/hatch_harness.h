#pragma once

#include <string>
#include <vector>

#include "geometry/plane_geometry.h"
#include "hatch/hatch_family.h"
#include "lettering/drawing_point.h"

namespace hollowtype::test {

// One glyph to hatch: its contours in drawing units and the hatch parameters.
struct GlyphCase {
  std::vector<std::vector<DrawingPoint>> contours;
  HatchInput input{6.0, 2.0};  // N = 5: lines at pen.y + 0, 2, 4, 6, 8, 10
  double penX = 0;
  double penY = 0;
  double scale = 1;
  double widthFactor = 1;
};

struct RecordedCrossing {
  std::int32_t line;
  ExtendedPoint point;
};

struct HatchPiece {
  ExtendedPoint a;
  ExtendedPoint b;
};

// What hatching a glyph produced: the crossings in the order of recording, the
// pieces in the order of output, and the DXF text of the LINEs.
struct HatchOutcome {
  std::vector<RecordedCrossing> crossings;
  std::vector<HatchPiece> pieces;
  std::string dxf;
};

HatchOutcome HatchWithProduction(const GlyphCase& glyph);
HatchOutcome HatchWithLiteralRule(const GlyphCase& glyph);

}  // namespace hollowtype::test
