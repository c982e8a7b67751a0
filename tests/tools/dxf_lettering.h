#pragma once

#include "raster/recorded_lettering.h"
#include "tools/dxf_reader.h"

namespace hollowtype::test {

// The lettering a DXF file holds, as read back from it: its POLYLINEs as
// contours, its LINEs as hatch lines.
inline RecordedLettering LetteringOfDxf(const ReadDxf& dxf) {
  RecordedLettering lettering;
  for (const ReadEntity& entity : dxf.entities) {
    if (entity.type == "POLYLINE") {
      std::vector<FilePoint>& contour = lettering.contours.emplace_back();
      for (const ReadPoint& point : entity.points) contour.push_back({point.x, point.y});
    } else if (entity.type == "LINE" && entity.points.size() == 2) {
      lettering.hatchLines.push_back(
          {{entity.points[0].x, entity.points[0].y}, {entity.points[1].x, entity.points[1].y}});
    }
  }
  return lettering;
}

}  // namespace hollowtype::test
