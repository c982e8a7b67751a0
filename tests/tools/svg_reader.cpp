#include "tools/svg_reader.h"

#include <sstream>

#include "tools/run_command.h"

namespace hollowtype::test {
namespace {

std::string RunChecker(const std::string& path) {
  const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " +
                              ShellQuote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/tools/check_svg.py") + " " +
                              ShellQuote(path);
  return RunCommand(command).output;
}

void ReadLine(const std::string& line, ReadSvg& svg) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  if (kind == "error") {
    std::getline(in, svg.error);
    if (svg.error.empty()) svg.error = "error";
  } else if (kind == "svg") {
    in >> svg.width >> svg.height;
  } else if (kind == "viewbox") {
    for (double v; in >> v;) svg.viewBox.push_back(v);
  } else if (kind == "group") {
    ReadSvgGroup group;
    in >> group.inkscapeLayer;
    in.get();
    std::getline(in, group.id, '\t');
    std::getline(in, group.label);
    svg.groups.push_back(group);
  } else if (kind == "path" && !svg.groups.empty()) {
    ReadSvgPath path;
    in >> path.fill >> path.stroke >> path.closed;
    svg.groups.back().paths.push_back(path);
  } else if (kind == "sub" && !svg.groups.empty() && !svg.groups.back().paths.empty()) {
    std::vector<ReadPoint> points;
    for (ReadPoint p; in >> p.x >> p.y;) points.push_back(p);
    svg.groups.back().paths.back().subpaths.push_back(points);
  } else if (kind == "rendered") {
    in >> svg.rendered;
  }
}

}  // namespace

ReadSvg ReadSvgFile(const std::string& path) {
  ReadSvg svg;
  std::istringstream lines(RunChecker(path));
  for (std::string line; std::getline(lines, line);) ReadLine(line, svg);
  if (svg.error.empty() && svg.viewBox.empty()) svg.error = "no output from the checker";
  return svg;
}

}  // namespace hollowtype::test
