#pragma once

#include "drawing/drawing.h"
#include "drawing/insertable_entities.h"
#include "drawing/text_entity.h"

namespace hollowtype {

// What a conversion reads of a TEXT entity, every number as the file holds
// it: the angles in degrees as stored, not turned into radians and back.
struct TextEntityValues {
  TextProperties properties;    // contents, style, layer, insertion point, height, width factor, flags
  double rotationDegrees = 0;   // 50
  double obliqueDegrees = 0;    // 51
  int horizontalAlignment = 0;  // 72: 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit
  int verticalAlignment = 0;    // 73: 0 baseline, 1 bottom, 2 middle, 3 top
  bool inWorldPlane = true;     // extrusion 0,0,1
  bool decodable = true;        // the contents' bytes are valid in the drawing's character set
  EntityLook look;              // layer, colour, line type … as the file holds them
};

TextEntityValues ReadTextEntityValues(const Drawing& drawing, const RecordSpan& text);

// Set on the default alignment: the insertion point is the left end of the
// baseline, whatever font the CAD program draws the text in.
inline bool HasDefaultAlignment(const TextEntityValues& text) {
  return text.horizontalAlignment == 0 && text.verticalAlignment == 0;
}

}  // namespace hollowtype
