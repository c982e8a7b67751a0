#include "strokefonts/stroke_font_catalog.h"

#include <algorithm>
#include <system_error>

#include "text/ansi_code_page.h"

namespace fs = std::filesystem;

namespace hollowtype {
namespace {

// The stroke font at `path`, when it is one: a regular file (through links)
// with a stroke font's extension.
std::optional<StrokeFontFile> FontFileAt(const fs::path& path) {
  const std::optional<StrokeFontKind> kind = StrokeFontKindOf(path);
  std::error_code error;
  if (!kind || !fs::is_regular_file(path, error)) return std::nullopt;
  return StrokeFontFile{path.stem().string(), *kind, path};
}

// The stroke fonts of one folder, in no particular order.
std::vector<StrokeFontFile> FontsIn(const fs::path& folder) {
  std::vector<StrokeFontFile> fonts;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (auto font = FontFileAt(entry->path())) fonts.push_back(std::move(*font));
  }
  return fonts;
}

bool SameName(std::string_view a, std::string_view b) { return AsciiLower(a) == AsciiLower(b); }

}  // namespace

std::vector<fs::path> StrokeFontFolders(const std::vector<fs::path>& given, const UserFolders& user) {
  std::vector<fs::path> folders = given;
  if (!user.data.empty()) folders.push_back(user.data / "fonts");
  folders.push_back(kLibreCadFontFolder);
  folders.push_back(kHersheyFontFolder);
  return folders;
}

std::vector<StrokeFontFile> ListStrokeFonts(const std::vector<fs::path>& folders) {
  std::vector<StrokeFontFile> listed;
  for (const fs::path& folder : folders) {
    std::vector<StrokeFontFile> fonts = FontsIn(folder);
    // The same name twice in one folder (romans.lff and romans.shx): both
    // kinds stay reachable by their extensions, the listing shows the first
    // by file name.
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    for (StrokeFontFile& font : fonts) {
      const bool hidden = std::any_of(listed.begin(), listed.end(),
                                      [&](const StrokeFontFile& seen) { return SameName(seen.name, font.name); });
      if (!hidden) listed.push_back(std::move(font));
    }
  }
  std::sort(listed.begin(), listed.end(),
            [](const auto& a, const auto& b) { return AsciiLower(a.name) < AsciiLower(b.name); });
  return listed;
}

std::optional<StrokeFontFile> FindStrokeFont(std::string_view name, const std::vector<fs::path>& folders) {
  if (name.find('/') != std::string_view::npos) return FontFileAt(fs::path(name));
  const bool withExtension = NamesStrokeFontFile(name);
  for (const fs::path& folder : folders) {
    std::vector<StrokeFontFile> fonts = FontsIn(folder);
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    for (StrokeFontFile& font : fonts) {
      const std::string written = withExtension ? font.path.filename().string() : font.name;
      if (SameName(written, name)) return std::move(font);
    }
  }
  return std::nullopt;
}

bool NamesStrokeFontFile(std::string_view name) { return StrokeFontKindOf(fs::path(name)).has_value(); }

}  // namespace hollowtype
