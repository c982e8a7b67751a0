#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/insertable_entities.h"
#include "textentity/text_values.h"

namespace hollowtype {

// A single-line TEXT entity as a drawing file holds it: its values, every
// number as the file holds it (the angles in degrees, as stored), and what
// else decides where and how it may be lettered.
struct TextEntity {
  TextValues values;            // 1, 7, 8, 10/20/30, 40, 41, 50, 51, 71
  int horizontalAlignment = 0;  // 72: 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit
  int verticalAlignment = 0;    // 73: 0 baseline, 1 bottom, 2 middle, 3 top
  bool inWorldPlane = true;     // extrusion 0,0,1 (210, 220, 230)
  EntityLook look;              // layer, colour, line type … as the file holds them
  // Values the file holds that are not numbers ("12,5", "nan"), each as
  // "<group code>: <value>". Their fields keep their defaults.
  std::vector<std::string> notNumbers;
  // Strings (the contents, the style) whose bytes are not valid in the
  // drawing's character set, by group code. Their fields hold U+FFFD where a
  // byte could not be read.
  std::vector<int> notDecoded;
};

TextEntity ReadTextEntity(const Drawing& drawing, const RecordSpan& text);

// Set on the default alignment: the insertion point is the left end of the
// baseline, whatever font the CAD program draws the text in.
inline bool HasDefaultAlignment(const TextEntity& text) {
  return text.horizontalAlignment == 0 && text.verticalAlignment == 0;
}

// The class name CAD programs report for an entity: "AcDbText" for TEXT,
// "AcDbMText", "AcDbLine", "AcDb2dPolyline", …
std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity);

}  // namespace hollowtype
