// Face lookup through fontconfig: the substitution table for the Windows
// Japanese faces, fallback for unknown names, synthesis flags, and the
// bitmap-only face the canvas cannot outline.

#include "fonts/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fonts/font_face.h"
#include "fonts/test_fonts.h"

namespace hollowtype {
namespace {

namespace tf = test_fonts;

struct SubstituteCase {
  const char* windowsName;
  const char* freeFamily;
};

// Both the name mapping and the full lookup run over this table, so a pair added here is checked
// in both. The names mix full-width letters with an ASCII space, and that exact spelling has to
// match.
constexpr SubstituteCase kSubstitutes[] = {
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
};

TEST(SubstituteFaceNameTest, MapsWindowsJapaneseFaces) {
  for (const SubstituteCase& c : kSubstitutes) EXPECT_EQ(SubstituteFaceName(c.windowsName), c.freeFamily);
}

// Only whole, exact names are replaced: a full-width space in place of the ASCII one is enough to
// miss, and the empty name passes through unchanged.
TEST(SubstituteFaceNameTest, LeavesOtherNamesAlone) {
  for (const char* name : {"Arial", "", "IPAPMincho", "ＭＳ　Ｐ明朝" /* ideographic space */, "ms pmincho x"}) {
    EXPECT_EQ(SubstituteFaceName(name), name);
  }
}

// The IPA fonts are Debian packages the program depends on; the lookup must
// land on the substitute family itself, not on a fallback.
TEST(LookupFaceTest, WindowsJapaneseFacesFindTheirIpaSubstitutes) {
  for (const SubstituteCase& c : kSubstitutes) {
    const FaceLocation location = LookupFace(CanvasFont{c.windowsName});
    EXPECT_EQ(location.family, c.freeFamily) << c.windowsName;
    EXPECT_TRUE(std::filesystem::exists(location.file)) << location.file;
  }
}

TEST(LookupFaceTest, UnknownFaceFallsBackToBestMatch) {
  const FaceLocation location = LookupFace(CanvasFont{"HT No Such Face 3f9a"});
  EXPECT_TRUE(std::filesystem::exists(location.file)) << location.file;
  // The location carries the family that was found, not the one asked for, so comparing the two
  // reveals a fallback.
  EXPECT_NE(location.family, "HT No Such Face 3f9a");
}

TEST(LookupFaceTest, MissingStylesAreSynthesised) {
  AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR);
  struct Case {
    bool bold, italic, embolden;
    double shear;
  };
  for (const Case& c : {Case{false, false, false, 0.0}, Case{true, false, true, 0.0}, Case{false, true, false, 0.2},
                        Case{true, true, true, 0.2}}) {
    const FaceLocation location = LookupFace(CanvasFont{tf::kLinesFamily, c.bold, c.italic});
    EXPECT_EQ(location.family, tf::kLinesFamily);
    EXPECT_EQ(location.synthesis.embolden, c.embolden) << c.bold << c.italic;
    // xy is the share of y added to x: with 0.2, a point at height 140 moves 28 to the right. xx
    // and yy stay 1 because a shear rescales neither axis.
    EXPECT_EQ(location.synthesis.matrix.xy, c.shear) << c.bold << c.italic;
    EXPECT_EQ(location.synthesis.matrix.xx, 1.0);
    EXPECT_EQ(location.synthesis.matrix.yy, 1.0);
  }
}

TEST(AddApplicationFontDirectoryTest, MissingDirectoryIsAnError) {
  EXPECT_THROW(AddApplicationFontDirectory("/nonexistent/ht-fonts"), FontError);
}

TEST(FontFaceTest, BitmapOnlyFaceHasNoOutlines) {
  const auto face = FontFace::Open(std::filesystem::path(HOLLOWTYPE_TEST_FONT_DIR) / tf::kBitmapFile, 0, {});
  EXPECT_FALSE(face->HasOutlines());
  GlyphShape shape;
  // A face without outlines still opens; the lacking form comes back as a status, whereas an
  // unreadable file throws.
  EXPECT_EQ(face->LoadGlyph(face->GlyphIndex(U'A'), shape), GlyphLoad::kNoOutlineForm);
}

TEST(FontFaceTest, UnreadableFileIsAnError) {
  // The path names a Python script, so opening must fail even when the file is there.
  EXPECT_THROW(FontFace::Open(std::filesystem::path(HOLLOWTYPE_TEST_FONT_DIR) / "make_test_fonts.py", 0, {}),
               FontError);
}

}  // namespace
}  // namespace hollowtype
