#include "dxf/dxf_entities.h"

#include "drawing/group_writer.h"
#include "dxf/dxf_reals.h"

namespace hollowtype {
namespace {

// The group of a record's kind (0 POLYLINE).
constexpr const GroupDef& kType = dxf::structure::kType;

// The lettering file's line end, whatever the machine's.
constexpr std::string_view kLineEnd = "\r\n";

// "0.0": the constant zero coordinates, not in the six-decimal form.
constexpr std::string_view kZero = "0.0";

void PutSection(GroupWriter& out, std::string_view name) {
  out.Text(kType, dxf::structure::kSection);
  out.Text(dxf::structure::kName, name);
}

}  // namespace

//   0 SECTION   2 HEADER   9 <versionVariable>   1 AC1009   0 ENDSEC
//   0 SECTION   2 TABLES   0 ENDSEC
//   0 SECTION   2 BLOCKS   0 ENDSEC
//   0 SECTION   2 ENTITIES
void AppendDxfHead(DxfLines& lines, std::string_view versionVariable) {
  GroupWriter out(lines, kLineEnd);
  PutSection(out, "HEADER");
  out.Text(dxf::structure::kVariable, versionVariable);
  out.Text(dxf::header::kVersion, dxf::header::kVersionR12);
  out.Text(kType, dxf::structure::kEndSection);
  for (std::string_view section : {"TABLES", "BLOCKS"}) {
    PutSection(out, section);
    out.Text(kType, dxf::structure::kEndSection);
  }
  PutSection(out, "ENTITIES");
  out.Flush();
}

namespace {

//   0 POLYLINE   8 <layer>   66 1   10 0.0   20 0.0   30 0.0   70 1 (closed)
void PutPolylineHead(GroupWriter& out, std::string_view layer) {
  out.Text(kType, dxf::polyline::kType);
  out.Text(dxf::entity::kLayer, layer);
  out.Integer(dxf::polyline::kVerticesFollow, 1);
  for (const Axis axis : {Axis::kX, Axis::kY, Axis::kZ}) out.Text(CoordinateOf(dxf::polyline::kElevation, axis), kZero);
  out.Integer(dxf::polyline::kFlags, dxf::polyline::kClosed);
}

//   0 VERTEX   8 <layer>   10 x   20 y   30 0.0
void PutVertex(GroupWriter& out, std::string_view layer, const DrawingPoint& v) {
  using dxf::vertex::kLocation;
  out.Text(kType, dxf::vertex::kType);
  out.Text(dxf::entity::kLayer, layer);
  WriteDxfReal(out, CoordinateOf(kLocation, Axis::kX), v.x);
  WriteDxfReal(out, CoordinateOf(kLocation, Axis::kY), v.y);
  out.Text(CoordinateOf(kLocation, Axis::kZ), kZero);
}

}  // namespace

//   POLYLINE head, one VERTEX per point, 0 SEQEND
void AppendPolyline(DxfLines& lines, std::string_view layer, std::span<const DrawingPoint> vertices) {
  GroupWriter out(lines, kLineEnd);
  PutPolylineHead(out, layer);
  for (const DrawingPoint& v : vertices) PutVertex(out, layer, v);
  out.Text(kType, dxf::vertex::kEndType);
  out.Flush();
}

// The same with the bulge of each arc after its starting vertex's point:
//   ... 30 0.0   42 <bulge>
// A straight piece carries no bulge group (its bulge is 0 by default).
void AppendArcPolyline(DxfLines& lines, std::string_view layer, std::span<const ArcVertex> vertices) {
  GroupWriter out(lines, kLineEnd);
  PutPolylineHead(out, layer);
  for (const ArcVertex& v : vertices) {
    PutVertex(out, layer, v.at);
    if (v.bulge != 0) WriteDxfReal(out, dxf::vertex::kBulge, v.bulge);
  }
  out.Text(kType, dxf::vertex::kEndType);
  out.Flush();
}

//   0 LINE   8 <layer>   10 x1   20 y1   11 x2   21 y2
void AppendLine(DxfLines& lines, std::string_view layer, long double x1, long double y1, long double x2,
                long double y2) {
  using dxf::line::kEnd;
  using dxf::line::kStart;
  GroupWriter out(lines, kLineEnd);
  out.Text(kType, dxf::line::kType);
  out.Text(dxf::entity::kLayer, layer);
  WriteDxfReal(out, CoordinateOf(kStart, Axis::kX), x1);
  WriteDxfReal(out, CoordinateOf(kStart, Axis::kY), y1);
  WriteDxfReal(out, CoordinateOf(kEnd, Axis::kX), x2);
  WriteDxfReal(out, CoordinateOf(kEnd, Axis::kY), y2);
  out.Flush();
}

//   0 ENDSEC   0 EOF
void AppendDxfTail(DxfLines& lines) {
  GroupWriter out(lines, kLineEnd);
  out.Text(kType, dxf::structure::kEndSection);
  out.Text(kType, dxf::structure::kEndOfFile);
  out.Flush();
}

}  // namespace hollowtype
