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

}  // namespace

TextEntity ReadTextEntity(const Drawing& drawing, const RecordSpan& text) {
  using namespace dxf::text;
  const RecordReader reader(drawing, text.groups);
  TextEntity entity;
  const auto string = [&](const GroupDef& group, std::string& field) {
    if (!reader.Has(group)) return;
    if (!drawing.Codec().TryDecode(reader.Raw(group))) entity.notDecoded.push_back(group.code);
    field = reader.Text(group);
  };
  // A group that is there must be a number; one that is not keeps the default.
  const auto notNumber = [&](int code, std::string_view value) {
    entity.notNumbers.push_back(std::to_string(code) + ": " + std::string(value));
  };
  const auto real = [&](const GroupDef& group, double& field) {
    if (const std::optional<double> value = reader.Real(group)) {
      field = *value;
    } else {
      notNumber(group.code, reader.Raw(group));
    }
  };
  const auto integer = [&](const GroupDef& group, int& field) {
    if (const std::optional<long long> value = reader.Integer(group)) {
      field = static_cast<int>(*value);
    } else {
      notNumber(group.code, reader.Raw(group));
    }
  };
  // Each coordinate the record has must be a number; one it leaves out is the
  // point's default.
  const auto point = [&](const PointDef& def, double& x, double& y, double& z) {
    const auto coordinate = [&](int code, double absent, double& field) {
      const GroupDef group{def.name, code, ""};
      if (reader.Has(group)) {
        real(group, field);
      } else {
        field = absent;
      }
    };
    coordinate(def.code, def.absentX, x);
    coordinate(def.code + 10, def.absentY, y);
    coordinate(def.code + 20, def.absentZ, z);
  };
  TextValues& v = entity.values;
  string(kContents, v.contents);
  string(kStyle, v.style);
  // The layer's name only names it: the lettering goes on the same bytes,
  // whether or not they decode.
  v.layer = reader.Text(dxf::entity::kLayer);
  point(kInsertion, v.x, v.y, v.z);
  real(kHeight, v.height);
  real(kWidthFactor, v.widthFactor);
  real(kRotation, v.rotationDegrees);
  real(kOblique, v.obliqueDegrees);
  integer(kGenerationFlags, v.generationFlags);
  integer(kHorizontalAlignment, v.horizontalAlignment);
  // An ATTRIB holds the field length where a TEXT holds the vertical alignment.
  const bool attribute = text.type == dxf::insert::kAttributeType;
  integer(attribute ? dxf::attribute::kVerticalAlignment : kVerticalAlignment, v.verticalAlignment);
  if (reader.Has(GroupDef{kAlignmentPoint.name, kAlignmentPoint.code, ""})) {
    point(kAlignmentPoint, v.alignX, v.alignY, v.alignZ);
  } else {
    v.alignX = v.x, v.alignY = v.y, v.alignZ = v.z;
  }
  double extrusionX = 0, extrusionY = 0, extrusionZ = 1;
  point(dxf::geometry::kExtrusion, extrusionX, extrusionY, extrusionZ);
  const bool alongZ = extrusionX == 0 && extrusionY == 0;
  entity.plane = alongZ && extrusionZ == 1    ? TextPlane::kWorld
                 : alongZ && extrusionZ == -1 ? TextPlane::kMirrored
                                              : TextPlane::kOther;
  entity.look = ReadEntityLook(drawing, text.groups);
  return entity;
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
