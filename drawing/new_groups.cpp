#include "drawing/new_groups.h"

#include <algorithm>
#include <limits>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_values.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::uint64_t kLastHandle = std::numeric_limits<std::uint64_t>::max();

class EntityWriter {
 public:
  EntityWriter(NewGroups& out, const EntityWriteContext& context) : out_(out), context_(context) {}

  void Write(const InsertableEntity& entity) {
    if (const auto* line = std::get_if<InsertableLine>(&entity)) {
      Line(*line);
    } else {
      Polyline(std::get<InsertablePolyline>(entity));
    }
  }

 private:
  bool Modern() const { return !context_.drawing.IsR12(); }

  // The groups every entity starts with; returns its handle ("" without).
  std::string Head(std::string_view type, const EntityLook& look, const std::string& owner) {
    out_.AddType(type);
    std::string handle;
    if (context_.handles) {
      handle = context_.handles->Next();
      out_.Add(dxf::entity::kHandle, handle);
    }
    if (Modern()) {
      out_.Add(dxf::entity::kOwner, owner);
      out_.AddSubclass(dxf::entity::kSubclass);
    }
    if (context_.paperSpace) out_.AddInteger(dxf::entity::kPaperSpace, 1);
    out_.AddCopied(dxf::entity::kLayer, look.layer);
    for (const LookGroup& property : look.properties) out_.AddCopied(*property.group, property.value);
    return handle;
  }

  void Thickness(const EntityLook& look) {
    if (!look.thickness.empty()) out_.AddCopied(dxf::geometry::kThickness, look.thickness);
  }

  void Line(const InsertableLine& line) {
    Head(dxf::line::kType, line.look, context_.owner);
    if (Modern()) out_.AddSubclass(dxf::line::kSubclass);
    Thickness(line.look);
    out_.AddPoint(dxf::line::kStart, line.start);
    out_.AddPoint(dxf::line::kEnd, line.end);
  }

  void Polyline(const InsertablePolyline& polyline) {
    const bool is3d = (polyline.flags & dxf::polyline::kIs3d) != 0;
    const std::string handle = Head(dxf::polyline::kType, polyline.look, context_.owner);
    if (Modern()) out_.AddSubclass(is3d ? dxf::polyline::kSubclass3d : dxf::polyline::kSubclass2d);
    out_.AddInteger(dxf::polyline::kVerticesFollow, 1);
    out_.AddPoint(dxf::polyline::kElevation, {0, 0, polyline.elevation});
    Thickness(polyline.look);
    out_.AddInteger(dxf::polyline::kFlags, polyline.flags);
    if (polyline.startWidth) out_.AddReal(dxf::polyline::kStartWidth, *polyline.startWidth);
    if (polyline.endWidth) out_.AddReal(dxf::polyline::kEndWidth, *polyline.endWidth);
    for (const InsertableVertex& vertex : polyline.vertices) {
      Head(dxf::vertex::kType, polyline.look, handle);
      if (Modern()) {
        out_.AddSubclass(dxf::vertex::kSubclass);
        out_.AddSubclass(is3d ? dxf::vertex::kSubclass3d : dxf::vertex::kSubclass2d);
      }
      out_.AddPoint(dxf::vertex::kLocation, vertex.at);
      if (vertex.startWidth) out_.AddReal(dxf::vertex::kStartWidth, *vertex.startWidth);
      if (vertex.endWidth) out_.AddReal(dxf::vertex::kEndWidth, *vertex.endWidth);
      if (vertex.bulge) out_.AddReal(dxf::vertex::kBulge, *vertex.bulge);
      const int flags = vertex.flags | (is3d ? dxf::vertex::kOf3dPolyline : 0);
      if (flags != 0 || Modern()) out_.AddInteger(dxf::vertex::kFlags, flags);
    }
    Head(dxf::vertex::kEndType, polyline.look, handle);
  }

  NewGroups& out_;
  const EntityWriteContext& context_;
};

}  // namespace

void NewGroups::Add(const GroupDef& group, std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw DrawingEditError(Format(Tr("グループ {1} の値「{2}」に改行があるため書き込めません"),
                                  {std::to_string(group.code), ShownControls(value)}));
  }
  writer_.Text(group, value);
}

void NewGroups::AddCopied(const GroupDef& group, std::string_view bytes) {
  Add(group, drawing_.Codec().WithEscapedControls(bytes));
}

void NewGroups::AddText(const GroupDef& group, std::string_view utf8) { Add(group, drawing_.Codec().Encode(utf8)); }

void NewGroups::AddInteger(const GroupDef& group, long long value) { writer_.Integer(group, value); }

void NewGroups::AddReal(const GroupDef& group, double value) { writer_.Text(group, FormatReal(value)); }

void NewGroups::AddPoint(const PointDef& point, const Point3& value) {
  AddReal(CoordinateOf(point, Axis::kX), value.x);
  AddReal(CoordinateOf(point, Axis::kY), value.y);
  AddReal(CoordinateOf(point, Axis::kZ), value.z);
}

void NewGroups::AddType(std::string_view type) { Add(dxf::structure::kType, type); }

void NewGroups::AddSubclass(std::string_view marker) { Add(dxf::structure::kSubclass, marker); }

std::string NewGroups::Take() {
  writer_.Flush();
  std::string taken;
  taken.swap(text_);
  return taken;
}

HandleAllocator::HandleAllocator(const Drawing& drawing) {
  if (const DxfGroup* seed = drawing.HeaderValue(dxf::header::kHandleSeed.name)) {
    next_ = HandleValue(seed->Value()).value_or(1);
  }
  const SectionSpan* header = drawing.Index().FindSection("HEADER");
  const auto& groups = drawing.Groups();
  for (std::size_t at = header ? header->groups.end : 0; at < groups.size(); ++at) {
    const DxfGroup& group = groups[at];
    if (group.code != dxf::entity::kHandle.code && group.code != dxf::table_entry::kDimensionStyleHandle.code) continue;
    const auto handle = HandleValue(group.Value());
    if (!handle || *handle < next_) continue;
    if (*handle == kLastHandle) {
      exhausted_ = true;
    } else {
      next_ = *handle + 1;
    }
  }
}

void HandleAllocator::Skip(std::uint64_t count) {
  if (count == 0) return;
  // The last handle is never handed out: $HANDSEED must name one past it.
  if (exhausted_ || count > kLastHandle - next_) {
    throw DrawingEditError(
        Tr("図面のハンドルを使い切っています (FFFFFFFFFFFFFFFF まで使われています)。"
           "CAD プログラムで図面を開いて保存し直すと、ハンドルが振り直されます。"));
  }
  used_ = true;
  next_ += count;
}

std::string HandleAllocator::Next() {
  const std::uint64_t handle = next_;
  Skip(1);
  return HandleText(handle);
}

std::string HandleAllocator::Seed() const { return HandleText(next_); }

void WriteEntity(NewGroups& out, const InsertableEntity& entity, const EntityWriteContext& context) {
  EntityWriter(out, context).Write(entity);
}

std::uint64_t HandleCount(const InsertableEntity& entity) {
  if (const auto* polyline = std::get_if<InsertablePolyline>(&entity)) return polyline->vertices.size() + 2;
  return 1;
}

}  // namespace hollowtype
