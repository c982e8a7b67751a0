#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/insertable_entities.h"
#include "drawing/text_entity.h"
#include "textentity/mtext_values.h"

namespace hollowtype {

// An MTEXT entity as a drawing file holds it, read as ReadTextEntity reads a
// TEXT: its values, its plane and look, the values that are not numbers and
// the strings that do not decode.
struct MTextEntity {
  MTextValues values;
  TextPlane plane = TextPlane::kWorld;
  EntityLook look;
  std::vector<std::string> notNumbers;  // "<group code>: <value>"
  std::vector<int> notDecoded;          // group codes
  // Set out in R2018 columns (75 of a column type, or an embedded object).
  bool columns = false;
};

MTextEntity ReadMTextEntity(const Drawing& drawing, const RecordSpan& mtext);

// The angle of the MTEXT's lines in its own plane, counterclockwise from its
// x axis: by its direction where it has one (the world's x axis runs the
// other way in a plane seen from below), by its rotation otherwise.
double MTextRotationDegrees(const MTextEntity& mtext);

}  // namespace hollowtype
