#include "drawing/ezdxf_facts.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/run_command.h"

namespace hollowtype::test {
namespace {

std::string Script(const char* name) {
  return ShellQuote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/drawing/" + name);
}

}  // namespace

bool MakeFixtureDrawings(const std::filesystem::path& folder) {
  const std::string command =
      std::string(HOLLOWTYPE_PYTHON3) + " " + Script("make_fixture_drawings.py") + " " + ShellQuote(folder.string());
  return std::system(command.c_str()) == 0;
}

EzdxfFacts CompareWithEzdxf(const std::filesystem::path& before, const std::filesystem::path& after,
                            const std::optional<std::array<double, 3>>& frame) {
  std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " + Script("ezdxf_compare.py") + " " +
                        ShellQuote(before.string()) + " " + ShellQuote(after.string());
  if (frame) {
    for (const double value : *frame) command += " " + std::to_string(value);
  }
  return ParseFacts(RunCommand(command).output);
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
