#include "drawing/new_groups.h"

#include <algorithm>
#include <cstdio>

#include "drawing/dxf_values.h"

namespace hollowtype {
namespace {

constexpr int kPolylineIs3d = 8;
constexpr int kVertexOf3dPolyline = 32;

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
    out_.Add(0, type);
    std::string handle;
    if (context_.handles) {
      handle = context_.handles->Next();
      out_.Add(5, handle);
    }
    if (Modern()) {
      out_.Add(330, owner);
      out_.Add(100, "AcDbEntity");
    }
    out_.AddText(8, look.layer);
    if (!look.linetype.empty()) out_.AddText(6, look.linetype);
    if (look.color) out_.AddInteger(62, *look.color);
    return handle;
  }

  void Line(const InsertableLine& line) {
    Head("LINE", line.look, context_.owner);
    if (Modern()) out_.Add(100, "AcDbLine");
    out_.AddPoint(10, line.start);
    out_.AddPoint(11, line.end);
  }

  void Polyline(const InsertablePolyline& polyline) {
    const bool is3d = (polyline.flags & kPolylineIs3d) != 0;
    const std::string handle = Head("POLYLINE", polyline.look, context_.owner);
    if (Modern()) out_.Add(100, is3d ? "AcDb3dPolyline" : "AcDb2dPolyline");
    out_.AddInteger(66, 1);
    out_.AddPoint(10, {0, 0, polyline.elevation});
    out_.AddInteger(70, polyline.flags);
    if (polyline.startWidth) out_.AddReal(40, *polyline.startWidth);
    if (polyline.endWidth) out_.AddReal(41, *polyline.endWidth);
    for (const InsertableVertex& vertex : polyline.vertices) {
      Head("VERTEX", polyline.look, handle);
      if (Modern()) {
        out_.Add(100, "AcDbVertex");
        out_.Add(100, is3d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
      }
      out_.AddPoint(10, vertex.at);
      if (vertex.startWidth) out_.AddReal(40, *vertex.startWidth);
      if (vertex.endWidth) out_.AddReal(41, *vertex.endWidth);
      if (vertex.bulge) out_.AddReal(42, *vertex.bulge);
      const int flags = vertex.flags | (is3d ? kVertexOf3dPolyline : 0);
      if (flags != 0 || Modern()) out_.AddInteger(70, flags);
    }
    Head("SEQEND", polyline.look, handle);
  }

  NewGroups& out_;
  const EntityWriteContext& context_;
};

}  // namespace

void NewGroups::Add(int code, std::string_view value) {
  char codeText[16];
  std::snprintf(codeText, sizeof codeText, "%3d", code);
  text_ += codeText;
  text_ += drawing_.LineEnd();
  text_ += value;
  text_ += drawing_.LineEnd();
}

void NewGroups::AddText(int code, std::string_view utf8) { Add(code, drawing_.Codec().Encode(utf8)); }

void NewGroups::AddInteger(int code, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%6lld", value);
  Add(code, text);
}

void NewGroups::AddReal(int code, double value) { Add(code, FormatReal(value)); }

void NewGroups::AddPoint(int xCode, const Point3& point) {
  AddReal(xCode, point.x);
  AddReal(xCode + 10, point.y);
  AddReal(xCode + 20, point.z);
}

HandleAllocator::HandleAllocator(const Drawing& drawing) {
  if (const DxfGroup* seed = drawing.HeaderValue("$HANDSEED")) next_ = HandleValue(seed->Value()).value_or(1);
  const SectionSpan* header = drawing.Index().FindSection("HEADER");
  const auto& groups = drawing.Groups();
  for (std::size_t at = header ? header->groups.end : 0; at < groups.size(); ++at) {
    const DxfGroup& group = groups[at];
    if (group.code != 5 && group.code != 105) continue;
    if (const auto handle = HandleValue(group.Value())) next_ = std::max(next_, *handle + 1);
  }
}

std::string HandleAllocator::Next() { return HandleText(next_++); }

std::string HandleAllocator::Seed() const { return HandleText(next_); }

void WriteEntity(NewGroups& out, const InsertableEntity& entity, const EntityWriteContext& context) {
  EntityWriter(out, context).Write(entity);
}

}  // namespace hollowtype
