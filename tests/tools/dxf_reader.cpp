#include "tools/dxf_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hollowtype::test {
namespace {

std::vector<std::pair<int, std::string>> Pairs(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) throw std::runtime_error("line without CR LF");
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (lines.size() % 2 != 0) throw std::runtime_error("odd number of lines");
  std::vector<std::pair<int, std::string>> pairs;
  for (std::size_t i = 0; i < lines.size(); i += 2) pairs.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  return pairs;
}

}  // namespace

ReadDxf ParseDxf(const std::string& text) {
  ReadDxf dxf;
  ReadEntity* polyline = nullptr;
  ReadEntity* current = nullptr;
  for (const auto& [code, value] : Pairs(text)) {
    if (code == 9) dxf.versionVariable = value;
    if (code == 0) {
      current = nullptr;
      if (value == "POLYLINE" || value == "LINE") {
        dxf.entities.push_back({value, "", false, {}});
        current = &dxf.entities.back();
        polyline = value == "POLYLINE" ? current : nullptr;
      } else if (value == "VERTEX" && polyline != nullptr) {
        polyline->points.emplace_back();
      } else if (value == "SEQEND") {
        polyline = nullptr;
      }
      continue;
    }
    if (current != nullptr) {
      if (code == 8) current->layer = value;
      if (code == 70) current->closed = std::stoi(value) & 1;
      if (current->type == "LINE" && (code == 10 || code == 11)) current->points.push_back({std::stod(value), 0});
      if (current->type == "LINE" && (code == 20 || code == 21)) current->points.back().y = std::stod(value);
    } else if (polyline != nullptr && !polyline->points.empty()) {
      if (code == 10) polyline->points.back().x = std::stod(value);
      if (code == 20) polyline->points.back().y = std::stod(value);
    }
  }
  return dxf;
}

ReadDxf ReadDxfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return ParseDxf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace hollowtype::test
