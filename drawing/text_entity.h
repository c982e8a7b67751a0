#pragma once

#include <string>

#include "drawing/drawing.h"

namespace hollowtype {

// What a single-line TEXT entity says, strings as UTF-8 and angles in radians
// (the file stores degrees).
struct TextProperties {
  std::string contents;            // 1
  std::string style = "STANDARD";  // 7
  std::string layer = "0";         // 8
  double x = 0, y = 0, z = 0;      // 10, 20, 30: the insertion point
  double height = 0;               // 40
  double widthFactor = 1;          // 41
  double rotation = 0;             // 50
  double oblique = 0;              // 51
  int generationFlags = 0;         // 71: 2 mirrored left-right, 4 upside down
};

TextProperties ReadTextProperties(const Drawing& drawing, const RecordSpan& text);

// The class name CAD programs report for an entity: "AcDbText" for TEXT,
// "AcDbMText", "AcDbLine", "AcDb2dPolyline", …
std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity);

}  // namespace hollowtype
