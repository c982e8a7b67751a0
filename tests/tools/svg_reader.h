#pragma once

#include <string>
#include <vector>

#include "tools/dxf_reader.h"

namespace hollowtype::test {

// An SVG file as Python's XML parser sees it (tools/check_svg.py).
struct ReadSvgPath {
  std::string fill;
  std::string stroke;
  bool closed = false;
  std::vector<std::vector<ReadPoint>> subpaths;
};

struct ReadSvgGroup {
  std::string id;
  std::string label;
  bool inkscapeLayer = false;
  std::vector<ReadSvgPath> paths;
};

struct ReadSvg {
  std::string error;  // empty when the file parsed
  std::string width;
  std::string height;
  std::vector<double> viewBox;
  std::vector<ReadSvgGroup> groups;
  std::string rendered;  // "yes", "no" or "unavailable" (no rsvg-convert)
};

ReadSvg ReadSvgFile(const std::string& path);

}  // namespace hollowtype::test
