#include "cli/cli_fonts.h"

#include <algorithm>

#include "fonts/font_families.h"
#include "fonts/font_lookup.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

std::string Joined(const std::vector<std::string>& names, std::size_t from) {
  std::string joined;
  for (std::size_t i = from; i < names.size(); ++i) joined += (i > from ? ", " : "") + names[i];
  return joined;
}

// The Windows face names whose stand-in is one of `names`.
std::vector<std::string> WindowsNamesFor(const std::vector<std::string>& names) {
  std::vector<std::string> windows;
  for (const auto& [windowsName, standIn] : WindowsFaceSubstitutes()) {
    if (std::find(names.begin(), names.end(), standIn) != names.end()) windows.push_back(windowsName);
  }
  return windows;
}

}  // namespace

std::vector<std::string> FontListLines() {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& names : OutlineFontFamilies()) {
    std::string line = names.front();
    if (names.size() > 1) line += " (" + Joined(names, 1) + ")";
    const std::vector<std::string> windows = WindowsNamesFor(names);
    if (!windows.empty()) line += Format(Tr("  [Windows: {1}]"), {Joined(windows, 0)});
    lines.push_back(line);
  }
  return lines;
}

std::string CliVersion() { return "hollowtype-cli " HOLLOWTYPE_VERSION; }

}  // namespace hollowtype
