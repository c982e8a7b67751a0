/*
 * Finds the running program through Linux's /proc and derives the names of files beside it.
 */
#include "files/executable_path.h"

namespace hollowtype {

std::filesystem::path ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::filesystem::path FileBesideExecutable(const std::filesystem::path& executable, const char* extension) {
  std::filesystem::path path = executable;
  // A name without an extension gains one: "tool" becomes "tool.ini".
  path.replace_extension(extension);
  return path;
}

}  // namespace hollowtype
