#include "drawing/mtext_entity.h"

#include <cmath>
#include <numbers>

#include "drawing/dxf_values.h"
#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

// The MTEXT's own groups: those before an embedded object (101), whose
// groups reuse the codes of the MTEXT's.
GroupSpan OwnGroups(const Drawing& drawing, GroupSpan record) {
  const auto& groups = drawing.Groups();
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    if (groups[at].code == dxf::mtext::kEmbeddedObject.code) return {record.begin, at};
  }
  return record;
}

// The contents' bytes: every chunk (3) in order, then the last part (1).
// The chunks are joined before they are decoded, since a chunk may end
// within a character of a multi-byte character set.
std::string ContentsBytes(const Drawing& drawing, GroupSpan own) {
  const auto& groups = drawing.Groups();
  std::string bytes;
  for (std::size_t at = own.begin + 1; at < own.end; ++at) {
    if (groups[at].code == dxf::structure::kExtendedData.code) break;
    if (groups[at].code == dxf::mtext::kContentsChunk.code) bytes += groups[at].Value();
  }
  return bytes + std::string(RecordReader(drawing, own).Raw(dxf::mtext::kContents));
}

// An MTEXT's values and the groups that hold them, in the order they are
// read (and their problems listed), after its contents.
constexpr FieldBinding<MTextValues> kMTextFields[] = {
    StringField<MTextValues>{&dxf::mtext::kStyle, &MTextValues::style},
    PointField<MTextValues>{&dxf::mtext::kInsertion, &MTextValues::x, &MTextValues::y, &MTextValues::z},
    RealField<MTextValues>{&dxf::mtext::kHeight, &MTextValues::height},
    RealField<MTextValues>{&dxf::mtext::kReferenceWidth, &MTextValues::referenceWidth},
    IntegerField<MTextValues>{&dxf::mtext::kAttachment, &MTextValues::attachment},
    PointField<MTextValues>{&dxf::mtext::kDirection, &MTextValues::directionX, &MTextValues::directionY,
                            &MTextValues::directionZ, &MTextValues::hasDirection},
    RealField<MTextValues>{&dxf::mtext::kRotation, &MTextValues::rotationDegrees},
    RealField<MTextValues>{&dxf::mtext::kLineSpacingFactor, &MTextValues::lineSpacingFactor},
    IntegerField<MTextValues>{&dxf::mtext::kLineSpacingStyle, &MTextValues::lineSpacingStyle},
};

// Whether column values say the MTEXT flows into two or more columns: a
// column type other than none, with a count other than 1. CAD programs write
// an ordinary MTEXT as dynamic columns of count 1; a count of 0 is left to
// the contents, which may fill several.
bool FlowsIntoColumns(long long type, long long count) { return type != 0 && count != 1; }

// The number of columns of R2018's embedded object: its count, else as many
// as the heights it lists, else as many as its total width holds columns
// and gutters (as ezdxf reads it); 0 when none of them tells.
long long EmbeddedColumnCount(const Drawing& drawing, GroupSpan embedded) {
  using namespace dxf::mtext;
  const RecordReader reader(drawing, embedded);
  const long long count = reader.Integer(kEmbeddedColumnCount).value_or(0);
  if (count != 0) return count;
  long long heights = 0;
  for (std::size_t at = embedded.begin + 1; at < embedded.end; ++at) {
    const DxfGroup& group = drawing.Groups()[at];
    if (group.code == dxf::structure::kExtendedData.code) break;
    if (group.code == kEmbeddedColumnHeight.code) ++heights;
  }
  if (heights != 0) return heights;
  const double total = reader.Real(kEmbeddedTotalWidth).value_or(0);
  const double gutter = reader.Real(kEmbeddedGutter).value_or(0);
  const double step = std::fabs(reader.Real(kEmbeddedColumnWidth).value_or(0) + gutter);
  if (!(total > 0) || !(step > 1e-6)) return 0;
  return std::llround((total + gutter) / step);
}

// Whether the MTEXT's own groups (75, 76) or its embedded object (R2018)
// set it out in columns.
bool HasColumns(const Drawing& drawing, GroupSpan record, GroupSpan own) {
  using namespace dxf::mtext;
  const RecordReader reader(drawing, own);
  if (FlowsIntoColumns(reader.Integer(kColumnType).value_or(0), reader.Integer(kColumnCount).value_or(0))) return true;
  if (own.end == record.end) return false;
  const GroupSpan embedded{own.end, record.end};
  return FlowsIntoColumns(RecordReader(drawing, embedded).Integer(kEmbeddedColumnType).value_or(0),
                          EmbeddedColumnCount(drawing, embedded));
}

// The column information that releases before R2018 keep in the extended
// data: the column type and count among its pairs (the value of a pair is a
// real for the widths; the heights follow their pair, unpaired), and the
// MTEXTs of further columns, which set it out in columns whatever the count.
void ReadExtendedColumns(const Drawing& drawing, GroupSpan record, MTextEntity& entity) {
  using namespace dxf::mtext;
  const auto& groups = drawing.Groups();
  bool inInfo = false, sawInfo = false, inList = false;
  bool inPair = false;
  long long pairCode = 0;
  long long type = 0, count = 0;
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    const DxfGroup& group = groups[at];
    if (group.code == dxf::structure::kExtendedString.code) {
      const std::string_view value = group.TrimmedValue();
      inInfo = value == kColumnInfoBegin;
      sawInfo = sawInfo || inInfo;
      if (value == kColumnsBegin) inList = true;
      if (value == kColumnsEnd) inList = false;
    } else if (inInfo && group.code == dxf::structure::kExtendedInteger.code && !inPair) {
      pairCode = IntegerValue(&group).value_or(0);
      inPair = true;
    } else if (inInfo && inPair) {
      const long long value = IntegerValue(&group).value_or(0);
      if (pairCode == kColumnType.code) type = value;
      if (pairCode == kColumnCount.code) count = value;
      inPair = false;
    } else if (inList && group.code == dxf::structure::kExtendedHandle.code) {
      entity.linkedColumns.emplace_back(group.TrimmedValue());
    }
  }
  const bool flows = sawInfo && FlowsIntoColumns(type, count);
  entity.columns = entity.columns || flows || !entity.linkedColumns.empty();
}

}  // namespace

MTextEntity ReadMTextEntity(const Drawing& drawing, const RecordSpan& mtext) {
  using namespace dxf::mtext;
  const GroupSpan own = OwnGroups(drawing, mtext.groups);
  MTextEntity entity;
  FieldReader read(drawing, own, entity.notNumbers, entity.notDecoded);
  MTextValues& v = entity.values;
  const std::string contents = ContentsBytes(drawing, own);
  if (!drawing.Codec().TryDecode(contents)) entity.notDecoded.push_back(kContents.code);
  v.contents = drawing.Codec().Decode(contents);
  read.Read<MTextValues>(kMTextFields, v);
  v.layer = read.Reader().Text(dxf::entity::kLayer);
  entity.plane = ReadPlane(read);
  entity.look = ReadEntityLook(drawing, mtext.groups);
  entity.columns = HasColumns(drawing, mtext.groups, own);
  ReadExtendedColumns(drawing, mtext.groups, entity);
  return entity;
}

std::vector<std::string> LinkedColumnsOf(const Drawing& drawing, const RecordSpan& mtext) {
  MTextEntity entity;
  ReadExtendedColumns(drawing, mtext.groups, entity);
  return std::move(entity.linkedColumns);
}

double MTextRotationDegrees(const MTextEntity& mtext) {
  const MTextValues& v = mtext.values;
  if (!v.hasDirection || (v.directionX == 0 && v.directionY == 0)) return v.rotationDegrees;
  const double x = mtext.plane == TextPlane::kMirrored ? -v.directionX : v.directionX;
  const long double degreesPerRadian = 180.0L / std::numbers::pi_v<long double>;
  return static_cast<double>(std::atan2(v.directionY, x) * degreesPerRadian);
}

}  // namespace hollowtype
