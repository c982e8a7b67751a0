#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "text/program_error.h"

namespace hollowtype {

// Where the program keeps the files named after its executable: the settings
// file and the drawing-mode DXF file.
//
// A program unpacked into a folder of its own, or run from its build tree,
// keeps them beside the executable. An installed program never writes beside
// itself, even where it could (root in /usr/bin, a user's ~/.local/bin): its
// files go to the user's own folders, as the XDG base directory rules name
// them. So does a program whose folder is not writable.

// An installed program has no place for a file of its own: no home folder is
// known.
class UserFolderError : public ProgramError {
 public:
  explicit UserFolderError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

// The user's folders for the program's files.
struct UserFolders {
  std::filesystem::path config;  // $XDG_CONFIG_HOME/hollowtype, default ~/.config/hollowtype
  std::filesystem::path cache;   // $XDG_CACHE_HOME/hollowtype, default ~/.cache/hollowtype
  std::filesystem::path data;    // $XDG_DATA_HOME/hollowtype, default ~/.local/share/hollowtype
};

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's folders from the environment. A variable that is empty or not an
// absolute path counts as unset (the XDG rules say to ignore it); the home
// folder is $HOME, else the user's entry in the password database. Empty
// paths when no home folder can be found.
UserFolders UserFoldersFromEnvironment(const EnvironmentLookup& lookup);
UserFolders UserFoldersFromEnvironment();

// Whether the program may make new files in `folder` (write and search
// permission for this process, a file system mounted for writing). Files are
// always replaced through a new file in their folder, so this, not the
// permission of an existing file, decides whether a file there can be saved.
bool CanCreateFilesIn(const std::filesystem::path& folder);

// Whether `executable` is an installed program: its folder is the bin folder
// of a prefix that holds share/hollowtype/ (as `cmake --install` and the
// Debian package lay it out).
bool IsInstalledProgram(const std::filesystem::path& executable);

// What the places below depend on outside the program: the user's folders
// and the test for a writable folder. The tests give their own.
struct UserPathRules {
  UserFolders folders;
  std::function<bool(const std::filesystem::path&)> canCreateFilesIn;
};

// The rules of the running process: its environment, the real file system.
UserPathRules SystemUserPathRules();

// The settings file of a program that is not installed: <executable>.ini
// beside the executable when that file exists already or the executable's
// folder is writable. Otherwise, and always for an installed program,
// hollowtype.ini in the user's config folder, which is then created (mode 0700
// for folders made anew) so that the file can be written. When no home folder
// is known, beside the executable; an installed program then throws
// UserFolderError.
std::filesystem::path SettingsFileLocation(const std::filesystem::path& executable, const UserPathRules& rules);
std::filesystem::path SettingsFileLocation(const std::filesystem::path& executable);

// The DXF file the drawing mode writes and hands to the CAD program:
// <executable>.dxf beside the executable when its folder is writable and the
// program is not installed; otherwise the same file name in the user's cache
// folder, which is then created. The file is replaced at every run, so an old
// one in a folder that cannot be written does not keep it there. Without a
// home folder as for the settings file.
std::filesystem::path DrawingFileLocation(const std::filesystem::path& executable, const UserPathRules& rules);
std::filesystem::path DrawingFileLocation(const std::filesystem::path& executable);

}  // namespace hollowtype
