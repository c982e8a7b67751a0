#pragma once

#include <span>
#include <string_view>

#include "drawing/group_tables.h"
#include "dxf/dxf_lines.h"
#include "lettering/drawing_point.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

inline constexpr std::string_view kAcadVersionVariable = dxf::header::kVersion.name;
inline constexpr std::string_view kIjcadVersionVariable = "$IJcadVER";

// HEADER with only the version variable, empty TABLES and BLOCKS, and the
// opening of ENTITIES.
void AppendDxfHead(DxfLines& lines, std::string_view versionVariable);

// One closed 2-D POLYLINE, one VERTEX per point, then SEQEND.
void AppendPolyline(DxfLines& lines, std::string_view layer, std::span<const DrawingPoint> vertices);

// One closed 2-D POLYLINE of straight and circular pieces: each VERTEX
// carries the bulge of the arc that starts at it (group 42).
void AppendArcPolyline(DxfLines& lines, std::string_view layer, std::span<const ArcVertex> vertices);

// One LINE from (x1, y1) to (x2, y2) at z = 0.
void AppendLine(DxfLines& lines, std::string_view layer, long double x1, long double y1, long double x2,
                long double y2);

// Closes ENTITIES and ends the file.
void AppendDxfTail(DxfLines& lines);

}  // namespace hollowtype
