#include "drawing/text_entity.h"

#include <numbers>
#include <utility>

#include "drawing/dxf_values.h"

namespace hollowtype {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Entity kinds whose class name does not follow from the kind alone are
// handled in ObjectClassName.
constexpr std::pair<std::string_view, std::string_view> kClassNames[] = {
    {"TEXT", "AcDbText"},           {"MTEXT", "AcDbMText"},
    {"LINE", "AcDbLine"},           {"LWPOLYLINE", "AcDbPolyline"},
    {"CIRCLE", "AcDbCircle"},       {"ARC", "AcDbArc"},
    {"POINT", "AcDbPoint"},         {"INSERT", "AcDbBlockReference"},
    {"ATTDEF", "AcDbAttributeDefinition"}, {"ATTRIB", "AcDbAttribute"},
    {"SOLID", "AcDbSolid"},         {"TRACE", "AcDbTrace"},
    {"3DFACE", "AcDbFace"},         {"ELLIPSE", "AcDbEllipse"},
    {"SPLINE", "AcDbSpline"},       {"HATCH", "AcDbHatch"},
    {"LEADER", "AcDbLeader"},       {"MULTILEADER", "AcDbMLeader"},
    {"MLINE", "AcDbMline"},         {"XLINE", "AcDbXline"},
    {"RAY", "AcDbRay"},             {"VIEWPORT", "AcDbViewport"},
    {"REGION", "AcDbRegion"},       {"3DSOLID", "AcDb3dSolid"},
    {"BODY", "AcDbBody"},           {"IMAGE", "AcDbRasterImage"},
    {"WIPEOUT", "AcDbWipeout"},     {"TOLERANCE", "AcDbFcf"},
    {"SHAPE", "AcDbShape"},         {"VERTEX", "AcDbVertex"},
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

TextProperties ReadTextProperties(const Drawing& drawing, const RecordSpan& text) {
  const auto& groups = drawing.Groups();
  const auto find = [&](int code) { return FindGroup(groups, text.groups, code); };
  const auto string = [&](int code, std::string fallback) {
    const DxfGroup* group = find(code);
    return group ? drawing.Codec().Decode(group->Value()) : fallback;
  };
  TextProperties p;
  p.contents = string(1, "");
  p.style = string(7, "STANDARD");
  p.layer = string(8, "0");
  p.x = RealValue(find(10)).value_or(0);
  p.y = RealValue(find(20)).value_or(0);
  p.z = RealValue(find(30)).value_or(0);
  p.height = RealValue(find(40)).value_or(0);
  p.widthFactor = RealValue(find(41)).value_or(1);
  p.rotation = RealValue(find(50)).value_or(0) * kRadiansPerDegree;
  p.oblique = RealValue(find(51)).value_or(0) * kRadiansPerDegree;
  p.generationFlags = static_cast<int>(IntegerValue(find(71)).value_or(0));
  return p;
}

std::string ObjectClassName(const Drawing& drawing, const RecordSpan& entity) {
  const auto& groups = drawing.Groups();
  if (entity.type == "POLYLINE") return PolylineClassName(IntegerValue(FindGroup(groups, entity.groups, 70)).value_or(0));
  if (entity.type == "DIMENSION") return DimensionClassName(IntegerValue(FindGroup(groups, entity.groups, 70)).value_or(0));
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
