#include "drawing/insertable_entities.h"

#include <cmath>
#include <numbers>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr int kPolylineIs3d = 8;
constexpr int kPolylineIsMesh = 16 | 64;

class SourceReader {
 public:
  explicit SourceReader(const Drawing& source) : source_(source), groups_(source.Groups()) {}

  InsertableDrawing Read() {
    InsertableDrawing drawing;
    if (const HeaderVariableSpan* base = source_.Index().FindHeaderVariable("$INSBASE")) {
      drawing.base = PointOf(base->groups, 10);
    }
    for (const RecordSpan& entity : source_.Index().entities) {
      if (IntegerValue(Find(entity.groups, 67)).value_or(0) == 1) continue;  // paper space
      if (entity.type == "LINE") {
        drawing.entities.push_back(Line(entity.groups));
      } else if (entity.type == "POLYLINE") {
        drawing.entities.push_back(Polyline(entity.groups));
      } else {
        Refuse(entity.groups,
               Format(Tr("{1} は挿入できません (挿入できるのは POLYLINE と LINE です)"), {std::string(entity.type)}));
      }
    }
    return drawing;
  }

 private:
  [[noreturn]] void Refuse(GroupSpan record, const std::string& why) const {
    throw DrawingEditError(
        Format(Tr("挿入するファイルの {1} 行目: {2}"), {std::to_string(LineOfGroup(record.begin)), why}));
  }

  const DxfGroup* Find(GroupSpan record, int code) const { return FindGroup(groups_, record, code); }
  double Real(GroupSpan record, int code, double fallback = 0) const {
    return RealValue(Find(record, code)).value_or(fallback);
  }
  std::optional<double> OptionalReal(GroupSpan record, int code) const { return RealValue(Find(record, code)); }
  Point3 PointOf(GroupSpan record, int xCode) const {
    return {Real(record, xCode), Real(record, xCode + 10), Real(record, xCode + 20)};
  }

  EntityLook Look(GroupSpan record) const {
    EntityLook look;
    if (const DxfGroup* layer = Find(record, 8)) look.layer = source_.Codec().Decode(layer->Value());
    if (const DxfGroup* linetype = Find(record, 6)) look.linetype = source_.Codec().Decode(linetype->Value());
    if (const auto color = IntegerValue(Find(record, 62))) look.color = static_cast<int>(*color);
    return look;
  }

  void CheckInPlane(GroupSpan record) const {
    if (Real(record, 210) != 0 || Real(record, 220) != 0 || Real(record, 230, 1) != 1) {
      Refuse(record, Tr("XY 平面にない図形 (押し出し方向が 0,0,1 でない) は挿入できません"));
    }
  }

  InsertableLine Line(GroupSpan record) const {
    CheckInPlane(record);
    return {Look(record), PointOf(record, 10), PointOf(record, 11)};
  }

  InsertablePolyline Polyline(GroupSpan entity) const {
    const GroupSpan head{entity.begin, RecordEnd(groups_, entity.begin, entity.end)};
    CheckInPlane(head);
    InsertablePolyline polyline;
    polyline.look = Look(head);
    polyline.flags = static_cast<int>(IntegerValue(Find(head, 70)).value_or(0));
    if (polyline.flags & kPolylineIsMesh) Refuse(head, Tr("メッシュの POLYLINE は挿入できません"));
    polyline.elevation = Real(head, 30);
    polyline.startWidth = OptionalReal(head, 40);
    polyline.endWidth = OptionalReal(head, 41);
    for (std::size_t at = head.end; at < entity.end;) {
      const GroupSpan record{at, RecordEnd(groups_, at, entity.end)};
      if (groups_[at].TrimmedValue() == "VERTEX") {
        InsertableVertex vertex;
        vertex.at = PointOf(record, 10);
        vertex.flags = static_cast<int>(IntegerValue(Find(record, 70)).value_or(0));
        vertex.startWidth = OptionalReal(record, 40);
        vertex.endWidth = OptionalReal(record, 41);
        vertex.bulge = OptionalReal(record, 42);
        polyline.vertices.push_back(vertex);
      }
      at = record.end;
    }
    return polyline;
  }

  const Drawing& source_;
  const std::vector<DxfGroup>& groups_;
};

struct Rotation {
  double cos = 1;
  double sin = 0;
};

// Quarter turns are exact, so that lettering set at 90° has the coordinates
// one expects.
Rotation RotationOf(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  const double normal = turn < 0 ? turn + 360.0 : turn;
  if (normal == 0) return {1, 0};
  if (normal == 90) return {0, 1};
  if (normal == 180) return {-1, 0};
  if (normal == 270) return {0, -1};
  const double radians = degrees * (std::numbers::pi / 180.0);
  return {std::cos(radians), std::sin(radians)};
}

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
    return *width * std::fabs(placement_.scale);
  }

 private:
  Point3 base_;
  Placement placement_;
  Rotation rotation_;
};

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool IsFinite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

}  // namespace

InsertableDrawing ReadInsertableDrawing(const Drawing& source) { return SourceReader(source).Read(); }

InsertableEntity Placed(const InsertableEntity& entity, const Point3& base, const Placement& placement) {
  const Placer place(base, placement);
  if (const auto* line = std::get_if<InsertableLine>(&entity)) {
    return InsertableLine{line->look, place(line->start), place(line->end)};
  }
  InsertablePolyline polyline = std::get<InsertablePolyline>(entity);
  const bool is3d = (polyline.flags & kPolylineIs3d) != 0;
  const double elevation = polyline.elevation;
  polyline.elevation = is3d ? elevation : place.Z(elevation);
  polyline.startWidth = place.Width(polyline.startWidth);
  polyline.endWidth = place.Width(polyline.endWidth);
  for (InsertableVertex& vertex : polyline.vertices) {
    const Point3 at = place(is3d ? vertex.at : Point3{vertex.at.x, vertex.at.y, elevation});
    vertex.at = {at.x, at.y, is3d ? at.z : vertex.at.z};
    vertex.startWidth = place.Width(vertex.startWidth);
    vertex.endWidth = place.Width(vertex.endWidth);
  }
  return polyline;
}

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
