#include "strokefonts/stroke_font_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;
using test::WriteFileBytes;

// Two font folders as a user and a package would fill them; a file's
// contents do not matter to the lookup.
class StrokeFontCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(mine());
    fs::create_directories(package());
    for (const char* name : {"Romans.lff", "kst32b.LFF", "notes.txt", "mine.jhf"}) WriteFileBytes(mine() / name, "");
    for (const char* name : {"romans.lff", "romans.shx", "simplex.jhf", "unicode.lff"}) {
      WriteFileBytes(package() / name, "");
    }
    fs::create_directories(package() / "folder.lff");  // a folder is no font
    fs::create_symlink(package() / "unicode.lff", package() / "linked.lff");
    fs::create_symlink(package() / "missing.lff", package() / "dangling.lff");
  }
  fs::path mine() const { return scratch_ / "mine"; }
  fs::path package() const { return scratch_ / "package"; }
  std::vector<fs::path> folders() const { return {mine(), scratch_ / "absent", package()}; }

  ScratchFolder scratch_;
};

TEST_F(StrokeFontCatalog, ListsEachNameOnceTheEarlierFolderWinningSortedByName) {
  std::vector<std::string> listed;
  for (const StrokeFontFile& font : ListStrokeFonts(folders())) {
    listed.push_back(font.name + " " + std::string(StrokeFontKindName(font.kind)) + " " +
                     font.path.parent_path().filename().string());
  }
  EXPECT_EQ(listed,
            (std::vector<std::string>{"kst32b LibreCAD mine", "linked LibreCAD package", "mine Hershey mine",
                                      "Romans LibreCAD mine", "simplex Hershey package", "unicode LibreCAD package"}));
}

TEST_F(StrokeFontCatalog, FindsAFontByNameByFileNameOrByPath) {
  struct Case {
    std::string asked;
    std::optional<fs::path> found;
  };
  const std::vector<Case> cases = {
      {"romans", mine() / "Romans.lff"},         // the earlier folder, the case not counted
      {"ROMANS.SHX", package() / "romans.shx"},  // the extension picks the kind
      {"romans.lff", mine() / "Romans.lff"},
      {"kst32b", mine() / "kst32b.LFF"},
      {"simplex", package() / "simplex.jhf"},
      {"simplex.lff", std::nullopt},         // no such kind of that name
      {"linked", package() / "linked.lff"},  // a link to a file
      {"dangling", std::nullopt},            // a link to nothing
      {"folder", std::nullopt},              // a folder
      {"notes", std::nullopt},               // no stroke font's extension
      {"Liberation Sans", std::nullopt},
      {(package() / "simplex.jhf").string(), package() / "simplex.jhf"},
      {(package() / "nothing.jhf").string(), std::nullopt},
      {(mine() / "notes.txt").string(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<StrokeFontFile> font = FindStrokeFont(c.asked, folders());
    ASSERT_EQ(font.has_value(), c.found.has_value()) << c.asked;
    if (font) {
      EXPECT_EQ(font->path, *c.found) << c.asked;
    }
  }
}

TEST(StrokeFontFolders, GivenFoldersFirstThenTheUsersThenThePackages) {
  UserFolders user;
  user.data = "/home/u/.local/share/hollowtype";
  EXPECT_EQ(StrokeFontFolders({"/a", "/b"}, user),
            (std::vector<fs::path>{"/a", "/b", "/home/u/.local/share/hollowtype/fonts", kLibreCadFontFolder,
                                   kHersheyFontFolder}));
  EXPECT_EQ(StrokeFontFolders({}, UserFolders{}), (std::vector<fs::path>{kLibreCadFontFolder, kHersheyFontFolder}));
}

TEST(StrokeFontFolders, TheDebianPackagesFontsAreFound) {
  const std::vector<fs::path> folders = StrokeFontFolders({}, UserFolders{});
  const std::optional<StrokeFontFile> kst32b = FindStrokeFont("kst32b", folders);
  ASSERT_TRUE(kst32b.has_value()) << "librecad-data is a dependency of the tests";
  EXPECT_EQ(kst32b->kind, StrokeFontKind::kLibreCad);
  const std::optional<StrokeFontFile> hershey = FindStrokeFont("futural", folders);
  ASSERT_TRUE(hershey.has_value()) << "hershey-fonts-data is a dependency of the tests";
  EXPECT_EQ(hershey->kind, StrokeFontKind::kHershey);
}

TEST(StrokeFontKinds, ByExtensionInAnyCase) {
  EXPECT_EQ(StrokeFontKindOf("a.LfF"), StrokeFontKind::kLibreCad);
  EXPECT_EQ(StrokeFontKindOf("dir.shx/a.jhf"), StrokeFontKind::kHershey);
  EXPECT_EQ(StrokeFontKindOf("extfont.SHX"), StrokeFontKind::kShape);
  EXPECT_FALSE(StrokeFontKindOf("a.ttf").has_value());
  EXPECT_FALSE(StrokeFontKindOf(".lff").has_value());
  EXPECT_TRUE(NamesStrokeFontFile("txt.shx"));
  EXPECT_FALSE(NamesStrokeFontFile("txt"));
}

}  // namespace
}  // namespace hollowtype
