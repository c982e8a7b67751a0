/*
 * Reads one TEXT record into a plain struct, filling in a default where the reader yields no
 * number.
 */
#include "convert/text_entity_values.h"

#include "drawing/group_tables.h"
#include "drawing/record_reader.h"

namespace hollowtype {

TextEntityValues ReadTextEntityValues(const Drawing& drawing, const RecordSpan& text) {
  using namespace dxf::text;
  const RecordReader reader(drawing, text.groups);
  TextEntityValues values;
  values.properties = ReadTextProperties(drawing, text);
  values.rotationDegrees = reader.Real(kRotation).value_or(0);
  values.obliqueDegrees = reader.Real(kOblique).value_or(0);
  // With neither alignment value present both become 0, which HasDefaultAlignment accepts.
  values.horizontalAlignment = static_cast<int>(reader.Integer(kHorizontalAlignment).value_or(0));
  values.verticalAlignment = static_cast<int>(reader.Integer(kVerticalAlignment).value_or(0));
  const Point3 extrusion = reader.Point(dxf::geometry::kExtrusion).value_or(Point3{0, 0, 1});
  // Compared exactly, without normalizing: 0,0,-1 and even 0,0,2 give false.
  values.inWorldPlane = extrusion.x == 0 && extrusion.y == 0 && extrusion.z == 1;
  values.look = ReadEntityLook(drawing, text.groups);
  // Only whether decoding succeeds is kept; the decoded string is dropped.
  values.decodable = drawing.Codec().TryDecode(reader.Raw(kContents)).has_value();
  return values;
}

}  // namespace hollowtype
