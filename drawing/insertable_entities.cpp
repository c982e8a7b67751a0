/*
 * Reads the LINEs and POLYLINEs of a source drawing into values that stand apart from it, then
 * moves, turns and scales them for insertion elsewhere. ReadInsertableDrawing gives the entities
 * and the base point, Placed maps an entity from that base to the placement, and IsFinite tells
 * whether the resulting coordinates are still usable numbers. An entity that cannot be inserted
 * ends the reading with an exception, so no partial drawing is returned.
 */
#include "drawing/insertable_entities.h"

#include <cmath>
#include <numbers>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "drawing/record_reader.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// Compares addresses, not codes: the look's properties point at the declarations in dxf::entity,
// and each of those is a single object throughout the program.
bool IsHandleProperty(const GroupDef* group) {
  for (const GroupDef* handle : dxf::entity::kLookHandles) {
    if (handle == group) return true;
  }
  return false;
}

// Turns one source drawing into an InsertableDrawing. It holds references to the drawing and its
// groups, so the drawing must outlive it.
class SourceReader {
 public:
  explicit SourceReader(const Drawing& source) : source_(source), groups_(source.Groups()) {}

  InsertableDrawing Read() {
    InsertableDrawing drawing;
    // Names and other look values are copied as raw bytes, so the codec that can decode them has
    // to travel with them.
    drawing.sourceCodec = source_.Codec();
    if (const HeaderVariableSpan* base = source_.Index().FindHeaderVariable(dxf::header::kInsertionBase.name)) {
      drawing.base = PointOf(base->groups, dxf::header::kInsertionBase);
    }
    for (const RecordSpan& entity : source_.Index().entities) {
      // Paper space entities are passed over before their type is looked at, so an unsupported one
      // there does not refuse the file.
      if (Reader(entity.groups).Integer(dxf::entity::kPaperSpace).value_or(0) == 1) continue;
      if (entity.type == dxf::line::kType) {
        drawing.entities.push_back(Line(entity.groups));
      } else if (entity.type == dxf::polyline::kType) {
        drawing.entities.push_back(Polyline(entity.groups));
      } else {
        Refuse(entity.groups,
               Format(Tr("{1} は挿入できません (挿入できるのは POLYLINE と LINE です)"), {std::string(entity.type)}));
      }
    }
    return drawing;
  }

 private:
  // The line reported is that of the record's first group, where the entity begins, not that of
  // the offending value.
  [[noreturn]] void Refuse(GroupSpan record, const std::string& why) const {
    throw DrawingEditError(
        Format(Tr("挿入するファイルの {1} 行目: {2}"), {std::to_string(LineOfGroup(record.begin)), why}));
  }

  RecordReader Reader(GroupSpan record) const { return RecordReader(source_, record); }
  Point3 PointOf(GroupSpan record, const PointDef& point) const {
    return Reader(record).Point(point).value_or(Point3{point.absentX, point.absentY, point.absentZ});
  }
  std::optional<double> OptionalReal(GroupSpan record, const GroupDef& group) const {
    return RealValue(Reader(record).Find(group));
  }
  int Flags(GroupSpan record, const GroupDef& group) const {
    return static_cast<int>(Reader(record).Integer(group).value_or(0));
  }

  // The look of another drawing's entity, without what names its objects.
  EntityLook Look(GroupSpan record) const {
    EntityLook look = ReadEntityLook(source_, record);
    // A handle names an object of the source drawing and would mean nothing, or something else, in
    // the drawing inserted into.
    std::erase_if(look.properties, [](const LookGroup& p) { return IsHandleProperty(p.group); });
    return look;
  }

  // A record without an extrusion gets the default 0,0,1 and passes. The comparison is exact, so
  // 0,0,-1 and slightly tilted directions are refused.
  void CheckInPlane(GroupSpan record) const {
    const Point3 extrusion = PointOf(record, dxf::geometry::kExtrusion);
    if (extrusion.x != 0 || extrusion.y != 0 || extrusion.z != 1) {
      Refuse(record, Tr("XY 平面にない図形 (押し出し方向が 0,0,1 でない) は挿入できません"));
    }
  }

  InsertableLine Line(GroupSpan record) const {
    CheckInPlane(record);
    return {Look(record), PointOf(record, dxf::line::kStart), PointOf(record, dxf::line::kEnd)};
  }

  InsertablePolyline Polyline(GroupSpan entity) const {
    // The entity's span runs on through its VERTEX records, which use the same codes (10, 40, 41,
    // 70). Cutting the head off at the first of them keeps a vertex's width from being taken for
    // the polyline's default.
    const GroupSpan head{entity.begin, RecordEnd(groups_, entity.begin, entity.end)};
    CheckInPlane(head);
    InsertablePolyline polyline;
    polyline.look = Look(head);
    polyline.flags = Flags(head, dxf::polyline::kFlags);
    if (polyline.flags & (dxf::polyline::kIsPolygonMesh | dxf::polyline::kIsPolyfaceMesh)) {
      Refuse(head, Tr("メッシュの POLYLINE は挿入できません"));
    }
    polyline.elevation = PointOf(head, dxf::polyline::kElevation).z;
    polyline.startWidth = OptionalReal(head, dxf::polyline::kStartWidth);
    polyline.endWidth = OptionalReal(head, dxf::polyline::kEndWidth);
    // Each pass starts at a record's first group and jumps to its end; a record other than a
    // VERTEX, such as the SEQEND, is stepped over.
    for (std::size_t at = head.end; at < entity.end;) {
      const GroupSpan record{at, RecordEnd(groups_, at, entity.end)};
      if (groups_[at].TrimmedValue() == dxf::vertex::kType) {
        InsertableVertex vertex;
        vertex.at = PointOf(record, dxf::vertex::kLocation);
        vertex.flags = Flags(record, dxf::vertex::kFlags);
        vertex.startWidth = OptionalReal(record, dxf::vertex::kStartWidth);
        vertex.endWidth = OptionalReal(record, dxf::vertex::kEndWidth);
        vertex.bulge = OptionalReal(record, dxf::vertex::kBulge);
        polyline.vertices.push_back(vertex);
      }
      at = record.end;
    }
    return polyline;
  }

  const Drawing& source_;
  const std::vector<DxfGroup>& groups_;
};

// The cosine and sine of one angle, worked out once for all the points of an entity; the defaults
// mean no turn.
struct Rotation {
  double cos = 1;
  double sin = 0;
};

// Quarter turns are exact, so that lettering set at 90° has the coordinates
// one expects.
Rotation RotationOf(double degrees) {
  // Brings the angle into 0 to 360 so that equal turns meet the exact cases: -90 becomes 270 and
  // 450 becomes 90. Computed from radians, the cosine of 90° would come out as a tiny nonzero
  // number.
  const double turn = std::fmod(degrees, 360.0);
  const double normal = turn < 0 ? turn + 360.0 : turn;
  if (normal == 0) return {1, 0};
  if (normal == 90) return {0, 1};
  if (normal == 180) return {-1, 0};
  if (normal == 270) return {0, -1};
  const double radians = degrees * (std::numbers::pi / 180.0);
  return {std::cos(radians), std::sin(radians)};
}

// Maps source coordinates to the target: subtract the base, scale, rotate about the z axis, then
// add the insertion point. With base (1,0), scale 2, 90° and insertion point (10,10), the point
// (3,0) has dx 4 and dy 0 and lands on (10,14).
class Placer {
 public:
  Placer(const Point3& base, const Placement& placement)
      : base_(base), placement_(placement), rotation_(RotationOf(placement.rotationDegrees)) {}

  Point3 operator()(const Point3& p) const {
    const double dx = placement_.scale * (p.x - base_.x);
    const double dy = placement_.scale * (p.y - base_.y);
    return {placement_.point.x + (rotation_.cos * dx - rotation_.sin * dy),
            placement_.point.y + (rotation_.sin * dx + rotation_.cos * dy), Z(p.z)};
  }
  double Z(double z) const { return placement_.point.z + placement_.scale * (z - base_.z); }
  std::optional<double> Width(std::optional<double> width) const {
    if (!width) return width;
    // A negative scale turns the points about the base but must not make a width negative. A
    // missing width stays missing, not zero.
    return *width * std::fabs(placement_.scale);
  }

 private:
  Point3 base_;
  Placement placement_;
  Rotation rotation_;
};

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A missing value counts as finite, since there is nothing to write for it.
bool IsFinite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

}  // namespace

// Properties come out in the order of kLook, whatever their order in the record, and those the
// record lacks are left out rather than filled with defaults. Values are kept as raw text, so they
// are not reformatted.
EntityLook ReadEntityLook(const Drawing& drawing, GroupSpan record) {
  const RecordReader reader(drawing, record);
  EntityLook look;
  look.layer = std::string(reader.Raw(dxf::entity::kLayer));
  for (const GroupDef* group : dxf::entity::kLook) {
    if (const DxfGroup* found = reader.Find(*group)) look.properties.push_back({group, std::string(found->Value())});
  }
  if (const DxfGroup* thickness = reader.Find(dxf::geometry::kThickness)) look.thickness = thickness->Value();
  return look;
}

InsertableDrawing ReadInsertableDrawing(const Drawing& source) { return SourceReader(source).Read(); }

// Works on a copy and leaves the source entity as it was. Bulges stay unchanged because x and y
// share one scale: the arcs keep their angle, and even a negative scale is a half turn, not a
// mirroring.
InsertableEntity Placed(const InsertableEntity& entity, const Point3& base, const Placement& placement) {
  const Placer place(base, placement);
  if (const auto* line = std::get_if<InsertableLine>(&entity)) {
    return InsertableLine{line->look, place(line->start), place(line->end)};
  }
  InsertablePolyline polyline = std::get<InsertablePolyline>(entity);
  const bool is3d = (polyline.flags & dxf::polyline::kIs3d) != 0;
  // Saved before the field is overwritten, because the vertices below still need the height in
  // source coordinates.
  const double elevation = polyline.elevation;
  polyline.elevation = is3d ? elevation : place.Z(elevation);
  polyline.startWidth = place.Width(polyline.startWidth);
  polyline.endWidth = place.Width(polyline.endWidth);
  for (InsertableVertex& vertex : polyline.vertices) {
    const Point3 at = place(is3d ? vertex.at : Point3{vertex.at.x, vertex.at.y, elevation});
    // In a 3D polyline each vertex carries its own height, so z is placed. In a 2D one the height
    // lies in the polyline's elevation, placed above, and the vertex's z is kept as read.
    vertex.at = {at.x, at.y, is3d ? at.z : vertex.at.z};
    vertex.startWidth = place.Width(vertex.startWidth);
    vertex.endWidth = place.Width(vertex.endWidth);
  }
  return polyline;
}

// Meant for the result of placing as well as for what was read: finite coordinates times a large
// scale can overflow to infinity. One bad number anywhere, a vertex's bulge included, makes the
// whole entity fail.
bool IsFinite(const InsertableEntity& entity) {
  if (const auto* line = std::get_if<InsertableLine>(&entity)) return IsFinite(line->start) && IsFinite(line->end);
  const auto& polyline = std::get<InsertablePolyline>(entity);
  if (!std::isfinite(polyline.elevation) || !IsFinite(polyline.startWidth) || !IsFinite(polyline.endWidth))
    return false;
  for (const InsertableVertex& vertex : polyline.vertices) {
    if (!IsFinite(vertex.at) || !IsFinite(vertex.startWidth) || !IsFinite(vertex.endWidth) || !IsFinite(vertex.bulge))
      return false;
  }
  return true;
}

}  // namespace hollowtype
