#include "drawing/text_entity.h"

#include <algorithm>
#include <utility>

#include "drawing/dxf_values.h"
#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

// Entity kinds whose class name does not follow from the kind alone are
// handled in ObjectClassName.
constexpr std::pair<std::string_view, std::string_view> kClassNames[] = {
    {"TEXT", "AcDbText"},           {"MTEXT", "AcDbMText"},           {"LINE", "AcDbLine"},
    {"LWPOLYLINE", "AcDbPolyline"}, {"CIRCLE", "AcDbCircle"},         {"ARC", "AcDbArc"},
    {"POINT", "AcDbPoint"},         {"INSERT", "AcDbBlockReference"}, {"ATTDEF", "AcDbAttributeDefinition"},
    {"ATTRIB", "AcDbAttribute"},    {"SOLID", "AcDbSolid"},           {"TRACE", "AcDbTrace"},
    {"3DFACE", "AcDbFace"},         {"ELLIPSE", "AcDbEllipse"},       {"SPLINE", "AcDbSpline"},
    {"HATCH", "AcDbHatch"},         {"LEADER", "AcDbLeader"},         {"MULTILEADER", "AcDbMLeader"},
    {"MLINE", "AcDbMline"},         {"XLINE", "AcDbXline"},           {"RAY", "AcDbRay"},
    {"VIEWPORT", "AcDbViewport"},   {"REGION", "AcDbRegion"},         {"3DSOLID", "AcDb3dSolid"},
    {"BODY", "AcDbBody"},           {"IMAGE", "AcDbRasterImage"},     {"WIPEOUT", "AcDbWipeout"},
    {"TOLERANCE", "AcDbFcf"},       {"SHAPE", "AcDbShape"},           {"VERTEX", "AcDbVertex"},
    {"SEQEND", "AcDbSequenceEnd"},
};

std::string PolylineClassName(long long flags) {
  if (flags & dxf::polyline::kIsPolyfaceMesh) return "AcDbPolyFaceMesh";
  if (flags & dxf::polyline::kIsPolygonMesh) return "AcDbPolygonMesh";
  if (flags & dxf::polyline::kIs3d) return std::string(dxf::polyline::kSubclass3d);
  return std::string(dxf::polyline::kSubclass2d);
}

std::string DimensionClassName(long long type) {
  switch (type & 0x0F) {
    case 0: return "AcDbRotatedDimension";
    case 1: return "AcDbAlignedDimension";
    case 2: return "AcDb2LineAngularDimension";
    case 3: return "AcDbDiametricDimension";
    case 4: return "AcDbRadialDimension";
    case 5: return "AcDb3PointAngularDimension";
    case 6: return "AcDbOrdinateDimension";
    default: return "AcDbDimension";
  }
}

// A TEXT's values and the groups that hold them, in the order they are read
// (and their problems listed); the vertical alignment and the alignment
// point follow, as an ATTRIB holds the one elsewhere and a TEXT without the
// other has its insertion point there.
constexpr FieldBinding<TextValues> kTextFields[] = {
    StringField<TextValues>{&dxf::text::kContents, &TextValues::contents},
    StringField<TextValues>{&dxf::text::kStyle, &TextValues::style},
    PointField<TextValues>{&dxf::text::kInsertion, &TextValues::x, &TextValues::y, &TextValues::z},
    RealField<TextValues>{&dxf::text::kHeight, &TextValues::height},
    RealField<TextValues>{&dxf::text::kWidthFactor, &TextValues::widthFactor},
    RealField<TextValues>{&dxf::text::kRotation, &TextValues::rotationDegrees},
    RealField<TextValues>{&dxf::text::kOblique, &TextValues::obliqueDegrees},
    IntegerField<TextValues>{&dxf::text::kGenerationFlags, &TextValues::generationFlags},
    IntegerField<TextValues>{&dxf::text::kHorizontalAlignment, &TextValues::horizontalAlignment},
};

}  // namespace

TextEntity ReadTextEntity(const Drawing& drawing, const RecordSpan& text) {
  using namespace dxf::text;
  TextEntity entity;
  FieldReader read(drawing, text.groups, entity.notNumbers, entity.notDecoded);
  TextValues& v = entity.values;
  read.Read<TextValues>(kTextFields, v);
  // An ATTRIB holds the field length where a TEXT holds the vertical alignment.
  const bool attribute = text.type == dxf::insert::kAttributeType;
  read.Integer(attribute ? dxf::attribute::kVerticalAlignment : kVerticalAlignment, v.verticalAlignment);
  if (read.Has(kAlignmentPoint)) {
    read.Point(kAlignmentPoint, v.alignX, v.alignY, v.alignZ);
  } else {
    v.alignX = v.x, v.alignY = v.y, v.alignZ = v.z;
  }
  // The layer's name only names it: the lettering goes on the same bytes,
  // whether or not they decode.
  v.layer = read.Reader().Text(dxf::entity::kLayer);
  entity.plane = ReadPlane(read);
  entity.look = ReadEntityLook(drawing, text.groups);
  return entity;
}

TextPlane ReadPlane(FieldReader& read) {
  double x = 0, y = 0, z = 1;
  read.Point(dxf::geometry::kExtrusion, x, y, z);
  const bool alongZ = x == 0 && y == 0;
  return alongZ && z == 1 ? TextPlane::kWorld : alongZ && z == -1 ? TextPlane::kMirrored : TextPlane::kOther;
}

bool HoldsBytesBeyondAscii(const Drawing& drawing, GroupSpan record) {
  const auto& groups = drawing.Groups();
  for (std::size_t at = record.begin; at < record.end; ++at) {
    const std::string_view value = groups[at].Value();
    if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      return true;
    }
  }
  return false;
}

std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity) {
  const auto& groups = drawing.Groups();
  const RecordReader reader(drawing, entity.groups);
  if (entity.type == dxf::polyline::kType) {
    return PolylineClassName(reader.Integer(dxf::polyline::kFlags).value_or(0));
  }
  if (entity.type == dxf::insert::kDimensionType) {
    return DimensionClassName(reader.Integer(dxf::insert::kDimensionKind).value_or(0));
  }
  for (const auto& [type, name] : kClassNames) {
    if (entity.type == type) return std::string(name);
  }
  // Another kind: the last subclass marker names its class, as far as the
  // drawing has them (R13 on).
  using namespace dxf::structure;
  std::string last;
  for (std::size_t at = entity.groups.begin + 1; at < entity.groups.end && groups[at].code != kType.code; ++at) {
    if (groups[at].code == kExtendedData.code) break;
    if (groups[at].code == kSubclass.code) last = std::string(groups[at].TrimmedValue());
  }
  if (!last.empty() && last != dxf::entity::kSubclass) return last;
  return "AcDb" + std::string(entity.type);
}

}  // namespace hollowtype
