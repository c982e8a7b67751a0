#pragma once

#include <string>
#include <vector>

namespace hollowtype::test {

struct ReadPoint {
  double x = 0;
  double y = 0;
};

// One entity of the ENTITIES section: a POLYLINE with its vertices, or a LINE
// with its two ends.
struct ReadEntity {
  std::string type;
  std::string layer;
  bool closed = false;
  std::vector<ReadPoint> points;
};

struct ReadDxf {
  std::string versionVariable;
  std::vector<ReadEntity> entities;
};

// A small reader for the files this program writes (CR LF pairs of lines).
ReadDxf ParseDxf(const std::string& text);
ReadDxf ReadDxfFile(const std::string& path);

}  // namespace hollowtype::test
