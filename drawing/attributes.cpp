/*
 * Tells what form an INSERT's attributes have, lists them, and prepares the change that hides one.
 * The drawing is only read: HidingAttribute returns a range of group positions with the groups to
 * put there, and applying it is left to the caller.
 */
#include "drawing/attributes.h"

#include "drawing/dxf_values.h"
#include "drawing/new_groups.h"
#include "drawing/record_reader.h"

namespace hollowtype {

AttributeForm FormOfAttribute(const Drawing& drawing, const RecordSpan& attribute) {
  const RecordReader reader(drawing, attribute.groups);
  // The order decides when several apply: an embedded object wins over the flags, and invisible
  // wins over constant.
  if (reader.Has(dxf::attribute::kEmbeddedObject)) return AttributeForm::kMultiline;
  const long long flags = reader.Integer(dxf::attribute::kFlags).value_or(0);
  if (flags & dxf::attribute::kInvisible) return AttributeForm::kInvisible;
  if (flags & dxf::attribute::kConstant) return AttributeForm::kConstant;
  return AttributeForm::kPlain;
}

std::vector<RecordSpan> AttributesOf(const Drawing& drawing, const RecordSpan& insert) {
  std::vector<RecordSpan> attributes;
  for (const RecordSpan& member : MemberRecords(drawing.Groups(), insert)) {
    if (member.type == dxf::insert::kAttributeType) attributes.push_back(member);
  }
  return attributes;
}

GroupSplice HidingAttribute(const Drawing& drawing, const RecordSpan& attribute) {
  const RecordReader reader(drawing, attribute.groups);
  NewGroups out(drawing);
  if (const DxfGroup* flags = reader.Find(dxf::attribute::kFlags)) {
    // The bit is added to the flags already set, so the others survive.
    out.AddInteger(dxf::attribute::kFlags,
                   reader.Integer(dxf::attribute::kFlags).value_or(0) | dxf::attribute::kInvisible);
    // Find points into the drawing's groups, so the distance from their start is the index to
    // replace.
    const std::size_t at = static_cast<std::size_t>(flags - drawing.Groups().data());
    return {{at, at + 1}, out.Take()};
  }
  // Readers take the flags as 0 when they are missing; they follow the tag.
  out.AddInteger(dxf::attribute::kFlags, dxf::attribute::kInvisible);
  const DxfGroup* tag = reader.Find(dxf::attribute::kTag);
  // Without a tag the flags go at the record's end. The range is empty, so the splice inserts and
  // replaces nothing.
  const std::size_t after = tag ? static_cast<std::size_t>(tag - drawing.Groups().data()) + 1 : attribute.groups.end;
  return {{after, after}, out.Take()};
}

}  // namespace hollowtype
