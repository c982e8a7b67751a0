#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/user_paths.h"
#include "strokefonts/stroke_font_kind.h"

namespace hollowtype {

// Where stroke fonts are found, and which file a font name stands for.

// One stroke font file found in a font folder.
struct StrokeFontFile {
  std::string name;  // the file's name without its extension, as written ("kst32b")
  StrokeFontKind kind = StrokeFontKind::kLibreCad;
  std::filesystem::path path;

  bool operator==(const StrokeFontFile&) const = default;
};

// The folders Debian's single-line font packages install into: librecad-data
// (LibreCAD .lff) and hershey-fonts-data (Hershey .jhf).
inline const std::filesystem::path kLibreCadFontFolder = "/usr/share/librecad/fonts";
inline const std::filesystem::path kHersheyFontFolder = "/usr/share/hershey-fonts";

// The folders searched for stroke fonts, in the order a name is looked up:
// `given` (the user's --font-path folders, in their order), the user's own
// (`user.data`/fonts, ~/.local/share/hollowtype/fonts), then the packages'
// folders.
std::vector<std::filesystem::path> StrokeFontFolders(const std::vector<std::filesystem::path>& given,
                                                     const UserFolders& user);

// Every stroke font in `folders`: the files (or links to files) whose
// extension names a kind, one for each name, the case of ASCII letters not
// counted: a name in an earlier folder hides the same name in a later one.
// Sorted by name. A folder that is missing or cannot be read is passed over.
std::vector<StrokeFontFile> ListStrokeFonts(const std::vector<std::filesystem::path>& folders);

// The stroke font `name` stands for: a path (a name holding a "/") to a
// stroke font file; a file name with its extension ("romans.shx"), which
// takes that kind only; or a name alone ("kst32b"), the first in the order
// of `folders`. The case of ASCII letters does not count. None when no stroke
// font has that name.
std::optional<StrokeFontFile> FindStrokeFont(std::string_view name, const std::vector<std::filesystem::path>& folders);

// Whether `name` carries a stroke font's extension (".lff", ".jhf", ".shx",
// any case): such a name asks for the stroke font even where an outline font
// has the same name.
bool NamesStrokeFontFile(std::string_view name);

}  // namespace hollowtype
