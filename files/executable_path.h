#pragma once

#include <filesystem>

namespace hollowtype {

// The full path of the running executable (/proc/self/exe).
std::filesystem::path ExecutablePath();

// The executable's path with its extension replaced by `extension`
// (".ini" for the settings file, ".dxf" for the drawing-mode file).
std::filesystem::path FileBesideExecutable(const std::filesystem::path& executable, const char* extension);

}  // namespace hollowtype
