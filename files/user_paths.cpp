#include "files/user_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "files/executable_path.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramFolder = "hollowtype";
constexpr const char* kSettingsFileName = "hollowtype.ini";

// An absolute path from a variable, or nothing when the variable is unset,
// empty or relative.
fs::path AbsoluteFromVariable(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path HomeFolder(const EnvironmentLookup& lookup) {
  fs::path home = AbsoluteFromVariable(lookup, "HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// $<variable>/hollowtype, or <home>/<fallback>/hollowtype.
fs::path ProgramFolder(const EnvironmentLookup& lookup, const char* variable, const char* fallback,
                       const fs::path& home) {
  fs::path base = AbsoluteFromVariable(lookup, variable);
  if (base.empty()) {
    if (home.empty()) return {};
    base = home / fallback;
  }
  return base / kProgramFolder;
}

// Makes the missing folders of `folder`, each only for this user. A folder
// that cannot be made is left to the write into it, which reports it with
// the file's name.
void CreateUserFolder(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (partial.has_relative_path()) ::mkdir(partial.c_str(), 0700);
  }
}

// `fileName` in `userFolder`, made ready for writing; `beside` when there is
// no user folder, unless the program is installed.
fs::path InUserFolder(const fs::path& userFolder, const fs::path& fileName, const fs::path& beside, bool installed) {
  if (userFolder.empty()) {
    if (!installed) return beside;
    throw UserFolderError(Format(Tr("ホームフォルダーが分からないため、「{1}」を置く場所がありません。"
                                    "環境変数 HOME を設定してください。"),
                                 {fileName.string()}));
  }
  CreateUserFolder(userFolder);
  return userFolder / fileName;
}

}  // namespace

UserFolders UserFoldersFromEnvironment(const EnvironmentLookup& lookup) {
  const fs::path home = HomeFolder(lookup);
  return {ProgramFolder(lookup, "XDG_CONFIG_HOME", ".config", home),
          ProgramFolder(lookup, "XDG_CACHE_HOME", ".cache", home),
          ProgramFolder(lookup, "XDG_DATA_HOME", ".local/share", home)};
}

UserFolders UserFoldersFromEnvironment() {
  return UserFoldersFromEnvironment([](const char* name) { return std::getenv(name); });
}

bool CanCreateFilesIn(const fs::path& folder) {
  const fs::path checked = folder.empty() ? fs::path(".") : folder;
  return ::access(checked.c_str(), W_OK | X_OK) == 0;
}

bool IsInstalledProgram(const fs::path& executable) {
  const fs::path folder = executable.parent_path();
  std::error_code ignored;  // a prefix that cannot be looked at is none
  return folder.filename() == "bin" && fs::is_directory(folder.parent_path() / "share" / kProgramFolder, ignored);
}

UserPathRules SystemUserPathRules() { return {UserFoldersFromEnvironment(), CanCreateFilesIn}; }

fs::path SettingsFileLocation(const fs::path& executable, const UserPathRules& rules) {
  const fs::path beside = FileBesideExecutable(executable, ".ini");
  const bool installed = IsInstalledProgram(executable);
  std::error_code ignored;  // a file that cannot even be looked at counts as missing
  if (!installed && (fs::exists(beside, ignored) || rules.canCreateFilesIn(beside.parent_path()))) return beside;
  return InUserFolder(rules.folders.config, kSettingsFileName, beside, installed);
}

fs::path SettingsFileLocation(const fs::path& executable) {
  return SettingsFileLocation(executable, SystemUserPathRules());
}

fs::path DrawingFileLocation(const fs::path& executable, const UserPathRules& rules) {
  const fs::path beside = FileBesideExecutable(executable, ".dxf");
  const bool installed = IsInstalledProgram(executable);
  if (!installed && rules.canCreateFilesIn(beside.parent_path())) return beside;
  return InUserFolder(rules.folders.cache, beside.filename(), beside, installed);
}

fs::path DrawingFileLocation(const fs::path& executable) {
  return DrawingFileLocation(executable, SystemUserPathRules());
}

}  // namespace hollowtype
