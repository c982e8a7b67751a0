#include "drawing/ezdxf_facts.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace hollowtype::test {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Script(const char* name) { return Quote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/drawing/" + name); }

std::string Run(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
  return output;
}

}  // namespace

bool MakeFixtureDrawings(const std::filesystem::path& folder) {
  const std::string command =
      std::string(HOLLOWTYPE_PYTHON3) + " " + Script("make_fixture_drawings.py") + " " + Quote(folder.string());
  return std::system(command.c_str()) == 0;
}

EzdxfFacts CompareWithEzdxf(const std::filesystem::path& before, const std::filesystem::path& after,
                            const std::optional<std::array<double, 3>>& frame) {
  std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " + Script("ezdxf_compare.py") + " " +
                        Quote(before.string()) + " " + Quote(after.string());
  if (frame) {
    for (const double value : *frame) command += " " + std::to_string(value);
  }
  return ParseFacts(Run(command + " 2>&1"));
}

EzdxfFacts ParseFacts(const std::string& output) {
  EzdxfFacts facts;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, word;
    words >> name;
    auto& values = facts[name];
    while (words >> word) values.push_back(word);
  }
  return facts;
}

std::string Describe(const EzdxfFacts& facts) {
  std::string text;
  for (const auto& [name, values] : facts) {
    text += name;
    for (const std::string& value : values) text += " " + value;
    text += "\n";
  }
  return text;
}

}  // namespace hollowtype::test
