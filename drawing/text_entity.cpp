#include "drawing/text_entity.h"

#include <numbers>
#include <utility>

#include "drawing/dxf_values.h"
#include "drawing/record_reader.h"

namespace hollowtype {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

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

TextProperties ReadTextProperties(const Drawing& drawing, const RecordSpan& text) {
  using namespace dxf::text;
  const RecordReader reader(drawing, text.groups);
  // Values that are no numbers read as the values of a TEXT without them.
  const auto real = [&](const GroupDef& group) { return reader.Real(group).value_or(*RealValue(group.absent)); };
  TextProperties p;
  p.contents = reader.Text(kContents);
  p.style = reader.Text(kStyle);
  p.layer = reader.Text(dxf::entity::kLayer);
  const Point3 insertion = reader.Point(kInsertion).value_or(Point3{});
  p.x = insertion.x;
  p.y = insertion.y;
  p.z = insertion.z;
  p.height = real(kHeight);
  p.widthFactor = real(kWidthFactor);
  p.rotation = real(kRotation) * kRadiansPerDegree;
  p.oblique = real(kOblique) * kRadiansPerDegree;
  p.generationFlags = static_cast<int>(reader.Integer(kGenerationFlags).value_or(0));
  return p;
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
