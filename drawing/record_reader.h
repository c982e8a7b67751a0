#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drawing/drawing.h"
#include "drawing/drawing_point.h"
#include "drawing/group_tables.h"

namespace hollowtype {

// Reads the groups of one record (an entity, a table entry, the groups of a
// header variable) by their declarations in group_tables.h.
class RecordReader {
 public:
  RecordReader(const Drawing& drawing, GroupSpan record) : drawing_(drawing), record_(record) {}

  // The first group of the declared code, past the groups in braces
  // (102 {…}) and before the extended data (1001 on) or the next record (a
  // VERTEX after its POLYLINE); nullptr when the record has none.
  const DxfGroup* Find(const GroupDef& group) const;
  bool Has(const GroupDef& group) const { return Find(group) != nullptr; }

  // The value as the file holds it, without its line end; the declared value
  // when the record has none.
  std::string_view Raw(const GroupDef& group) const;
  // The value as text (UTF-8), decoded from the drawing's character set.
  std::string Text(const GroupDef& group) const;

  // The value as a number, periods as decimal separators whatever the
  // locale: the group's, or the declared value when the record has none;
  // nullopt when the group is there but its value is no number of the kind
  // (or no finite one).
  std::optional<double> Real(const GroupDef& group) const;
  std::optional<long long> Integer(const GroupDef& group) const;
  // A point, each coordinate as Real reads it; nullopt when one is no number.
  std::optional<Point3> Point(const PointDef& point) const;

  GroupSpan Span() const { return record_; }

 private:
  const DxfGroup* FindCode(int code) const;

  const Drawing& drawing_;
  GroupSpan record_;
};

}  // namespace hollowtype
