#include "dxf/dxf_entities.h"

#include "dxf/dxf_group_writer.h"

namespace hollowtype {

//   0 SECTION   2 HEADER   9 <versionVariable>   1 AC1009   0 ENDSEC
//   0 SECTION   2 TABLES   0 ENDSEC
//   0 SECTION   2 BLOCKS   0 ENDSEC
//   0 SECTION   2 ENTITIES
void AppendDxfHead(DxfLines& lines, std::string_view versionVariable) {
  DxfGroupWriter out(lines);
  out.Text(0, "SECTION");
  out.Text(2, "HEADER");
  out.Text(9, versionVariable);
  out.Text(1, "AC1009");
  out.Text(0, "ENDSEC");
  for (std::string_view section : {"TABLES", "BLOCKS"}) {
    out.Text(0, "SECTION");
    out.Text(2, section);
    out.Text(0, "ENDSEC");
  }
  out.Text(0, "SECTION");
  out.Text(2, "ENTITIES");
  out.Flush();
}

namespace {

//   0 POLYLINE   8 <layer>   66 1   10 0.0   20 0.0   30 0.0   70 1 (closed)
void PutPolylineHead(DxfGroupWriter& out, std::string_view layer) {
  out.Text(0, "POLYLINE");
  out.Text(8, layer);
  out.Integer(66, 1);
  out.ZeroReal(10);
  out.ZeroReal(20);
  out.ZeroReal(30);
  out.Integer(70, 1);
}

//   0 VERTEX   8 <layer>   10 x   20 y   30 0.0
void PutVertex(DxfGroupWriter& out, std::string_view layer, const DrawingPoint& v) {
  out.Text(0, "VERTEX");
  out.Text(8, layer);
  out.Real(10, v.x);
  out.Real(20, v.y);
  out.ZeroReal(30);
}

}  // namespace

//   POLYLINE head, one VERTEX per point, 0 SEQEND
void AppendPolyline(DxfLines& lines, std::string_view layer, std::span<const DrawingPoint> vertices) {
  DxfGroupWriter out(lines);
  PutPolylineHead(out, layer);
  for (const DrawingPoint& v : vertices) PutVertex(out, layer, v);
  out.Text(0, "SEQEND");
  out.Flush();
}

// The same with the bulge of each arc after its starting vertex's point:
//   ... 30 0.0   42 <bulge>
// A straight piece carries no bulge group (its bulge is 0 by default).
void AppendArcPolyline(DxfLines& lines, std::string_view layer, std::span<const ArcVertex> vertices) {
  DxfGroupWriter out(lines);
  PutPolylineHead(out, layer);
  for (const ArcVertex& v : vertices) {
    PutVertex(out, layer, v.at);
    if (v.bulge != 0) out.Real(42, v.bulge);
  }
  out.Text(0, "SEQEND");
  out.Flush();
}

//   0 LINE   8 <layer>   10 x1   20 y1   11 x2   21 y2
void AppendLine(DxfLines& lines, std::string_view layer, long double x1, long double y1, long double x2,
                long double y2) {
  DxfGroupWriter out(lines);
  out.Text(0, "LINE");
  out.Text(8, layer);
  out.Real(10, x1);
  out.Real(20, y1);
  out.Real(11, x2);
  out.Real(21, y2);
  out.Flush();
}

//   0 ENDSEC   0 EOF
void AppendDxfTail(DxfLines& lines) {
  DxfGroupWriter out(lines);
  out.Text(0, "ENDSEC");
  out.Text(0, "EOF");
  out.Flush();
}

}  // namespace hollowtype
