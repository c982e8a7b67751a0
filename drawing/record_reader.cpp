#include "drawing/record_reader.h"

#include "drawing/dxf_values.h"

namespace hollowtype {

const DxfGroup* RecordReader::FindCode(int code) const { return FindGroupOfCode(drawing_.Groups(), record_, code); }

const DxfGroup* RecordReader::Find(const GroupDef& group) const { return FindCode(group.code); }

std::string_view RecordReader::Raw(const GroupDef& group) const {
  const DxfGroup* found = Find(group);
  return found ? found->Value() : group.absent;
}

std::string RecordReader::Text(const GroupDef& group) const {
  const DxfGroup* found = Find(group);
  return found ? drawing_.Codec().Decode(found->Value()) : std::string(group.absent);
}

std::optional<double> RecordReader::Real(const GroupDef& group) const {
  const DxfGroup* found = Find(group);
  return found ? RealValue(found) : RealValue(group.absent);
}

std::optional<long long> RecordReader::Integer(const GroupDef& group) const {
  const DxfGroup* found = Find(group);
  return found ? IntegerValue(found) : IntegerValue(group.absent);
}

std::optional<Point3> RecordReader::Point(const PointDef& point) const {
  const auto coordinate = [&](int offset, double absent) -> std::optional<double> {
    const DxfGroup* found = FindCode(point.code + offset);
    return found ? RealValue(found) : std::optional<double>(absent);
  };
  const std::optional<double> x = coordinate(0, point.absentX);
  const std::optional<double> y = coordinate(10, point.absentY);
  const std::optional<double> z = coordinate(20, point.absentZ);
  if (!x || !y || !z) return std::nullopt;
  return Point3{*x, *y, *z};
}

}  // namespace hollowtype
