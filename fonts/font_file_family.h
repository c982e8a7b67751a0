#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hollowtype {

// The face a font file holds, as fontconfig reads it.
struct FontFileFace {
  std::string family;  // the English family name when the file has one
  bool bold = false;
  bool italic = false;
};

// Reads the first face of a TrueType or OpenType font file. A name without
// folder ("arial.ttf", as drawings name them) is looked for in
// `searchFolders`, then among the fonts fontconfig knows (file names
// compared without regard to case, as on Windows). nullopt when no such
// file is found or it holds no font.
std::optional<FontFileFace> FontFileFamily(const std::filesystem::path& fontFile,
                                           const std::vector<std::filesystem::path>& searchFolders);

}  // namespace hollowtype
