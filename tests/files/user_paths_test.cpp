// Where the settings file and the drawing-mode file go: beside the executable
// when the program may write there, else in the user's XDG folders.
#include "files/user_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

// The executable's folder, and whether the program may write in it and
// finds a file of its own there.
struct PlaceCase {
  const char* name;
  bool folderWritable;
  bool settingsFileExists;
  bool drawingFileExists;
  bool settingsBeside;  // else in the config folder
  bool drawingBeside;   // else in the cache folder
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class FilePlaceTest : public ::testing::TestWithParam<PlaceCase> {
 protected:
  // An executable "tools/hollow-a" whose folder counts as writable or not as
  // the case says; the user's folders are in the scratch folder too.
  UserPathRules Rules(bool folderWritable) const {
    return {{scratch_ / "config" / "hollowtype", scratch_ / "cache" / "hollowtype", scratch_ / "data" / "hollowtype"},
            [this, folderWritable](const fs::path& folder) {
              EXPECT_EQ(folder, Tools());
              return folderWritable;
            }};
  }
  fs::path Tools() const { return scratch_ / "tools"; }
  fs::path Executable() const { return Tools() / "hollow-a"; }

  void SetUp() override { fs::create_directories(Tools()); }

  ScratchFolder scratch_;
};

TEST_P(FilePlaceTest, FollowsTheFolderAndTheFilesThere) {
  const PlaceCase& c = GetParam();
  if (c.settingsFileExists) WriteFileBytes(Tools() / "hollow-a.ini", "[Holtex]\r\n");
  if (c.drawingFileExists) WriteFileBytes(Tools() / "hollow-a.dxf", "0\r\nEOF\r\n");
  const UserPathRules rules = Rules(c.folderWritable);

  EXPECT_EQ(SettingsFileLocation(Executable(), rules),
            c.settingsBeside ? Tools() / "hollow-a.ini" : scratch_ / "config" / "hollowtype" / "hollowtype.ini");
  // The drawing file keeps the executable's name wherever it goes: the CAD
  // program names the inserted block after it.
  EXPECT_EQ(DrawingFileLocation(Executable(), rules),
            c.drawingBeside ? Tools() / "hollow-a.dxf" : scratch_ / "cache" / "hollowtype" / "hollow-a.dxf");
  // A user folder is made only when it is used.
  EXPECT_EQ(fs::is_directory(scratch_ / "config" / "hollowtype"), !c.settingsBeside);
  EXPECT_EQ(fs::is_directory(scratch_ / "cache" / "hollowtype"), !c.drawingBeside);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePlaceTest,
                         ::testing::Values(PlaceCase{"writable folder", true, false, false, true, true},
                                           PlaceCase{"writable folder with both files", true, true, true, true, true},
                                           PlaceCase{"read-only folder", false, false, false, false, false},
                                           // A settings file there is the user's (or the administrator's):
                                           // it is read and written there. The drawing file is made anew
                                           // at every run, which cannot happen in that folder.
                                           PlaceCase{"read-only folder with both files", false, true, true, true,
                                                     false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& tested) {
                           std::string name = tested.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(UserFolders, ComeFromTheXdgVariablesOrTheHomeFolder) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* config;
    const char* cache;
    const char* data;
  };
  const Case cases[] = {
      {"defaults under HOME",
       {{"HOME", "/home/u"}},
       "/home/u/.config/hollowtype",
       "/home/u/.cache/hollowtype",
       "/home/u/.local/share/hollowtype"},
      {"all variables set",
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CACHE_HOME", "/var/cache/u"}, {"XDG_DATA_HOME", "/d"}},
       "/cfg/hollowtype",
       "/var/cache/u/hollowtype",
       "/d/hollowtype"},
      {"empty variables are unset",
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}, {"XDG_DATA_HOME", ""}},
       "/home/u/.config/hollowtype",
       "/home/u/.cache/hollowtype",
       "/home/u/.local/share/hollowtype"},
      {"relative variables are ignored",
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CACHE_HOME", "./cache"}, {"XDG_DATA_HOME", "d"}},
       "/home/u/.config/hollowtype",
       "/home/u/.cache/hollowtype",
       "/home/u/.local/share/hollowtype"},
  };
  for (const Case& c : cases) {
    const UserFolders folders = UserFoldersFromEnvironment([&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(folders.config, fs::path(c.config)) << c.name;
    EXPECT_EQ(folders.cache, fs::path(c.cache)) << c.name;
    EXPECT_EQ(folders.data, fs::path(c.data)) << c.name;
  }
}

TEST(UserFolders, WithoutHomeVariableComeFromThePasswordDatabase) {
  const UserFolders folders = UserFoldersFromEnvironment([](const char*) -> const char* { return nullptr; });
  ASSERT_FALSE(folders.config.empty()) << "this user has no home folder in the password database";
  EXPECT_TRUE(folders.config.is_absolute()) << folders.config;
  EXPECT_EQ(folders.config.filename(), "hollowtype");
  EXPECT_EQ(folders.config.parent_path().filename(), ".config");
  EXPECT_EQ(folders.cache.parent_path().parent_path(), folders.config.parent_path().parent_path());
}

TEST(UserFolders, MissingFoldersAreMadeForTheUserAlone) {
  ScratchFolder scratch;
  const fs::path config = scratch / "home" / ".config" / "hollowtype";
  const UserPathRules rules{{config, scratch / "cache", scratch / "data"}, [](const fs::path&) { return false; }};
  EXPECT_EQ(SettingsFileLocation(scratch / "bin" / "hollowtype", rules), config / "hollowtype.ini");
  for (const fs::path& made : {scratch / "home", scratch / "home" / ".config", config}) {
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
  }
}

TEST(UserFolders, WithoutAHomeTheFilesStayBesideTheExecutable) {
  const UserPathRules rules{{}, [](const fs::path&) { return false; }};
  EXPECT_EQ(SettingsFileLocation("/usr/bin/hollowtype", rules), fs::path("/usr/bin/hollowtype.ini"));
  EXPECT_EQ(DrawingFileLocation("/usr/bin/hollowtype", rules), fs::path("/usr/bin/hollowtype.dxf"));
}

// A program in the bin folder of a prefix that holds share/hollowtype/ is
// installed: it never writes beside itself, though its folder is writable
// and a settings file lies there. Any other folder keeps the files beside it.
TEST(InstalledProgram, NeverWritesBesideItself) {
  struct Case {
    const char* name;
    const char* folder;         // the executable's folder, in the scratch folder
    const char* programFolder;  // made in the scratch folder, or null
    bool installed;
  };
  const Case cases[] = {
      {"installed into a prefix", "prefix/bin", "prefix/share/hollowtype", true},
      {"a bin folder without the program's share folder", "prefix/bin", "prefix/share/other", false},
      {"unpacked into a folder of its own", "hollowtype-1.21", "share/hollowtype", false},
      {"in a build tree", "build/window", "build/share/hollowtype", false},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    fs::create_directories(scratch / c.folder);
    if (c.programFolder != nullptr) fs::create_directories(scratch / c.programFolder);
    const fs::path executable = scratch / c.folder / "hollowtype";
    WriteFileBytes(scratch / c.folder / "hollowtype.ini", "[Holtex]\r\n");
    const UserPathRules rules{{scratch / "config", scratch / "cache", scratch / "data"}, CanCreateFilesIn};

    EXPECT_EQ(IsInstalledProgram(executable), c.installed) << c.name;
    EXPECT_EQ(SettingsFileLocation(executable, rules),
              c.installed ? scratch / "config" / "hollowtype.ini" : scratch / c.folder / "hollowtype.ini")
        << c.name;
    EXPECT_EQ(DrawingFileLocation(executable, rules),
              c.installed ? scratch / "cache" / "hollowtype.dxf" : scratch / c.folder / "hollowtype.dxf")
        << c.name;
  }
}

TEST(InstalledProgram, WithoutAHomeHasNoPlaceForItsFiles) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "usr" / "bin");
  fs::create_directories(scratch / "usr" / "share" / "hollowtype");
  const fs::path executable = scratch / "usr" / "bin" / "hollowtype";
  const UserPathRules rules{{}, CanCreateFilesIn};
  EXPECT_THROW(SettingsFileLocation(executable, rules), UserFolderError);
  EXPECT_THROW(DrawingFileLocation(executable, rules), UserFolderError);
  EXPECT_TRUE(fs::is_empty(scratch / "usr" / "bin"));
}

// The real test for a writable folder, on real folders.
TEST(CanCreateFilesIn, AWritableFolder) {
  ScratchFolder scratch;
  EXPECT_TRUE(CanCreateFilesIn(scratch.Path()));
  EXPECT_FALSE(CanCreateFilesIn(scratch / "missing"));
}

// Not even root may make files in a process's /proc folder: a read-only
// place that needs no set-up.
TEST(CanCreateFilesIn, NotInProc) {
  EXPECT_FALSE(CanCreateFilesIn("/proc/self"));
  ScratchFolder scratch;
  const UserPathRules rules{{scratch / "config", scratch / "cache", scratch / "data"}, CanCreateFilesIn};
  EXPECT_EQ(SettingsFileLocation("/proc/self/hollowtype", rules), scratch / "config" / "hollowtype.ini");
  EXPECT_EQ(DrawingFileLocation("/proc/self/hollowtype", rules), scratch / "cache" / "hollowtype.dxf");
}

TEST(CanCreateFilesIn, NotInAFolderWithoutWritePermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not keep root from writing";
  ScratchFolder scratch;
  fs::permissions(scratch.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(CanCreateFilesIn(scratch.Path()));
  fs::permissions(scratch.Path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace hollowtype::test
