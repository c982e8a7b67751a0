#pragma once

#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "drawing/record_reader.h"

namespace hollowtype {

// The values of an entity bound to the groups that hold them, each binding
// declared once in a table per entity kind and read by one reader: a field
// of `Values` and its group's declaration.
template <typename Values>
struct StringField {
  const GroupDef* group;
  std::string Values::*field;
};
template <typename Values>
struct RealField {
  const GroupDef* group;
  double Values::*field;
};
template <typename Values>
struct IntegerField {
  const GroupDef* group;
  int Values::*field;
};
// A point; with `present`, one that the entity may leave out, the flag
// telling whether it has it.
template <typename Values>
struct PointField {
  const PointDef* point;
  double Values::*x;
  double Values::*y;
  double Values::*z;
  bool Values::*present = nullptr;
};
template <typename Values>
using FieldBinding = std::variant<StringField<Values>, RealField<Values>, IntegerField<Values>, PointField<Values>>;

// Reads the values of one record into fields, noting the values that are
// not numbers ("<group code>: <value>", their fields keeping their defaults)
// and the strings whose bytes do not decode in the drawing's character set
// (by group code, their fields holding U+FFFD where a byte could not be
// read). A number the record leaves out takes its group's declared value, a
// coordinate its point's; a string it leaves out keeps the field's default.
class FieldReader {
 public:
  FieldReader(const Drawing& drawing, GroupSpan record, std::vector<std::string>& notNumbers,
              std::vector<int>& notDecoded)
      : drawing_(drawing), reader_(drawing, record), notNumbers_(notNumbers), notDecoded_(notDecoded) {}

  const RecordReader& Reader() const { return reader_; }

  void String(const GroupDef& group, std::string& field);
  void Real(const GroupDef& group, double& field);
  void Integer(const GroupDef& group, int& field);
  void Point(const PointDef& point, double& x, double& y, double& z);
  // Whether the record has the point (its x).
  bool Has(const PointDef& point) const;

  // Reads every field of the table, in its order.
  template <typename Values>
  void Read(std::span<const FieldBinding<Values>> fields, Values& values) {
    for (const FieldBinding<Values>& binding : fields) {
      std::visit([&](const auto& field) { ReadField(field, values); }, binding);
    }
  }

 private:
  template <typename Values>
  void ReadField(const StringField<Values>& field, Values& values) {
    String(*field.group, values.*field.field);
  }
  template <typename Values>
  void ReadField(const RealField<Values>& field, Values& values) {
    Real(*field.group, values.*field.field);
  }
  template <typename Values>
  void ReadField(const IntegerField<Values>& field, Values& values) {
    Integer(*field.group, values.*field.field);
  }
  template <typename Values>
  void ReadField(const PointField<Values>& field, Values& values) {
    if (field.present) {
      values.*field.present = Has(*field.point);
      if (!(values.*field.present)) return;
    }
    Point(*field.point, values.*field.x, values.*field.y, values.*field.z);
  }

  void NotNumber(const GroupDef& group);

  const Drawing& drawing_;
  const RecordReader reader_;
  std::vector<std::string>& notNumbers_;
  std::vector<int>& notDecoded_;
};

}  // namespace hollowtype
