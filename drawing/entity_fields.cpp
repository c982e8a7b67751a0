/*
 * Fills an entity's fields from one record and gathers, in lists the caller owns, the values that
 * could not be read properly. Reading goes on after such a value, so one pass reports all of them
 * for the fields read.
 */
#include "drawing/entity_fields.h"

#include "drawing/group_writer.h"

namespace hollowtype {

void FieldReader::String(const GroupDef& group, std::string& field) {
  if (!reader_.Has(group)) return;
  // A string that fails to decode is noted and still read, so the field gets its readable part.
  if (!drawing_.Codec().TryDecode(reader_.Raw(group))) notDecoded_.push_back(group.code);
  field = reader_.Text(group);
}

void FieldReader::Real(const GroupDef& group, double& field) {
  if (const std::optional<double> value = reader_.Real(group)) {
    field = *value;
  } else {
    NotNumber(group);
  }
}

void FieldReader::Integer(const GroupDef& group, int& field) {
  if (const std::optional<long long> value = reader_.Integer(group)) {
    field = static_cast<int>(*value);
  } else {
    NotNumber(group);
  }
}

void FieldReader::Point(const PointDef& point, double& x, double& y, double& z) {
  const auto coordinate = [&](Axis axis, double absent, double& field) {
    const GroupDef group = CoordinateOf(point, axis);
    if (reader_.Has(group)) {
      Real(group, field);
    } else {
      // CoordinateOf declares an empty absent value, so the point's own default has to be filled
      // in here rather than by Real.
      field = absent;
    }
  };
  coordinate(Axis::kX, point.absentX, x);
  coordinate(Axis::kY, point.absentY, y);
  coordinate(Axis::kZ, point.absentZ, z);
}

bool FieldReader::Has(const PointDef& point) const { return reader_.Has(CoordinateOf(point, Axis::kX)); }

void FieldReader::NotNumber(const GroupDef& group) {
  notNumbers_.push_back(std::to_string(group.code) + ": " + std::string(reader_.Raw(group)));
}

}  // namespace hollowtype
