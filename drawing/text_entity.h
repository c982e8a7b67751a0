#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/entity_fields.h"
#include "drawing/insertable_entities.h"
#include "textentity/text_values.h"

namespace hollowtype {

// The plane a TEXT lies in, by its extrusion direction.
enum class TextPlane {
  kWorld,     // 0,0,1: the drawing's XY plane
  kMirrored,  // 0,0,-1: the XY plane seen from below, x and z the other way
  kOther,
};

// A single-line TEXT entity as a drawing file holds it: its values, every
// number as the file holds it (the angles in degrees, as stored), and what
// else decides where and how it may be lettered.
struct TextEntity {
  TextValues values;                    // 1, 7, 8, 10/20/30, 11/21/31, 40, 41, 50, 51, 71, 72, 73
  TextPlane plane = TextPlane::kWorld;  // by its extrusion (210, 220, 230)
  EntityLook look;                      // layer, colour, line type … as the file holds them
  // Values the file holds that are not numbers ("12,5", "nan"), each as
  // "<group code>: <value>". Their fields keep their defaults.
  std::vector<std::string> notNumbers;
  // Strings (the contents, the style) whose bytes are not valid in the
  // drawing's character set, by group code. Their fields hold U+FFFD where a
  // byte could not be read.
  std::vector<int> notDecoded;
};

// Reads a TEXT, or an ATTRIB as the TEXT its value shows.
TextEntity ReadTextEntity(const Drawing& drawing, const RecordSpan& text);

// The plane of the entity `read` reads, by its extrusion (210, 220, 230);
// an extrusion that is no number is listed as the other values are.
TextPlane ReadPlane(FieldReader& read);

// Whether an entity's groups hold bytes beyond ASCII: what its strings say
// then depends on the character set the drawing is read in.
bool HoldsBytesBeyondAscii(const Drawing& drawing, GroupSpan record);

// The class name CAD programs report for an entity: "AcDbText" for TEXT,
// "AcDbMText", "AcDbLine", "AcDb2dPolyline", …
std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity);

}  // namespace hollowtype
