#include "drawing/text_entity.h"

#include <utility>

#include "drawing/dxf_values.h"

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
  if (flags & 64) return "AcDbPolyFaceMesh";
  if (flags & 16) return "AcDbPolygonMesh";
  if (flags & 8) return "AcDb3dPolyline";
  return "AcDb2dPolyline";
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
  const auto& groups = drawing.Groups();
  TextEntity entity;
  const auto find = [&](int code) { return FindGroup(groups, text.groups, code); };
  const auto string = [&](int code, std::string& field) {
    const DxfGroup* group = find(code);
    if (!group) return;
    if (!drawing.Codec().Decodes(group->Value())) entity.notDecoded.push_back(code);
    field = drawing.Codec().Decode(group->Value());
  };
  // A group that is there must be a number; one that is not keeps the default.
  const auto real = [&](int code, double& field) {
    const DxfGroup* group = find(code);
    if (!group) return;
    if (const std::optional<double> value = RealValue(group)) {
      field = *value;
    } else {
      entity.notNumbers.push_back(std::to_string(code) + ": " + std::string(group->TrimmedValue()));
    }
  };
  const auto integer = [&](int code, int& field) {
    const DxfGroup* group = find(code);
    if (!group) return false;
    const std::optional<long long> value = IntegerValue(group);
    if (!value) {
      entity.notNumbers.push_back(std::to_string(code) + ": " + std::string(group->TrimmedValue()));
      return false;
    }
    field = static_cast<int>(*value);
    return true;
  };
  TextValues& v = entity.values;
  string(1, v.contents);
  string(7, v.style);
  string(8, v.layer);
  real(10, v.x);
  real(20, v.y);
  real(30, v.z);
  real(40, v.height);
  real(41, v.widthFactor);
  real(50, v.rotationDegrees);
  real(51, v.obliqueDegrees);
  integer(71, v.generationFlags);
  integer(72, entity.horizontalAlignment);
  integer(73, entity.verticalAlignment);
  double extrusionX = 0, extrusionY = 0, extrusionZ = 1;
  real(210, extrusionX);
  real(220, extrusionY);
  real(230, extrusionZ);
  entity.inWorldPlane = extrusionX == 0 && extrusionY == 0 && extrusionZ == 1;
  entity.look.layer = v.layer;
  string(6, entity.look.linetype);
  if (int color = 0; integer(62, color)) entity.look.color = color;
  return entity;
}

std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity) {
  const auto& groups = drawing.Groups();
  if (entity.type == "POLYLINE")
    return PolylineClassName(IntegerValue(FindGroup(groups, entity.groups, 70)).value_or(0));
  if (entity.type == "DIMENSION")
    return DimensionClassName(IntegerValue(FindGroup(groups, entity.groups, 70)).value_or(0));
  for (const auto& [type, name] : kClassNames) {
    if (entity.type == type) return std::string(name);
  }
  // Another kind: the last subclass marker names its class, as far as the
  // drawing has them (R2000 on).
  std::string last;
  for (std::size_t at = entity.groups.begin + 1; at < entity.groups.end && groups[at].code != 0; ++at) {
    if (groups[at].code == 1001) break;
    if (groups[at].code == 100) last = std::string(groups[at].TrimmedValue());
  }
  if (!last.empty() && last != "AcDbEntity") return last;
  return "AcDb" + std::string(entity.type);
}

}  // namespace hollowtype
