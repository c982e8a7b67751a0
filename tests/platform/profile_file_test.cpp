/*
 * Checks single values read from and written to an INI file with ReadProfileString and
 * WriteProfileString, using real files in a scratch folder. A test starts with a path where
 * nothing exists yet, then fills it with Put or with the writer under test. Where layout matters
 * the raw bytes are compared through Get; where only the value matters it is read back through
 * Read. The character set test also switches the locale, which has to be restored before the test
 * ends.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include "tools/private_locale.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

using test::ReadFileBytes;
using test::ScratchFolder;
using test::WriteFileBytes;

class ProfileFileTest : public ::testing::Test {
 protected:
  // Sets only the path and creates no file, which the missing-file and new-file tests rely on.
  void SetUp() override { file_ = scratch_ / "tool.ini"; }

  void Put(const std::string& bytes) { WriteFileBytes(file_, bytes); }
  std::string Get() const { return ReadFileBytes(file_); }
  // The default "DEF" tells a missing key from an empty value, which reads as "".
  std::string Read(std::string_view section, std::string_view key, std::size_t buffer = 2048) {
    return ReadProfileString(section, key, "DEF", buffer, file_);
  }

  ScratchFolder scratch_;
  std::filesystem::path file_;
};

struct ReadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  const char* expected;
};

TEST_F(ProfileFileTest, ReadsValuesTheWayTheProfileFunctionsDo) {
  const ReadCase cases[] = {
      {"plain", "[Holtex]\r\nTextH=12.5\r\n", "Holtex", "TextH", "12.5"},
      {"names without regard to ASCII case", "[hOLTEX]\nTEXTh=7\n", "Holtex", "TextH", "7"},
      {"blanks around names and value", "  [ Holtex ]\n  TextH  =   7 5  \n", "Holtex", "TextH", "7 5"},
      {"double quotes removed", "[Holtex]\nText=\"  AB \"\n", "Holtex", "Text", "  AB "},
      {"single quotes removed", "[Holtex]\nText='x'\n", "Holtex", "Text", "x"},
      {"unmatched quote kept", "[Holtex]\nText=\"x\n", "Holtex", "Text", "\"x"},
      {"empty value is a value", "[Holtex]\nText=\n", "Holtex", "Text", ""},
      {"key of another section ignored", "[Other]\nText=no\n[Holtex]\nFont=f\n", "Holtex", "Text", "DEF"},
      {"first section and key win", "[Holtex]\nA=1\nA=2\n[Holtex]\nA=3\n", "Holtex", "A", "1"},
      {"missing section", "[Other]\nA=1\n", "Holtex", "A", "DEF"},
      {"last line without line break", "[Holtex]\nA=end", "Holtex", "A", "end"},
      {"UTF-8 text", "[Holtex]\nFont=ＭＳ Ｐ明朝\n", "Holtex", "Font", "ＭＳ Ｐ明朝"},
  };
  for (const ReadCase& c : cases) {
    // All cases share one path, so each relies on Put replacing the previous content.
    Put(c.content);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.name;
  }
}

TEST_F(ProfileFileTest, MissingFileOrUnreadablePathGivesTheDefault) {
  EXPECT_EQ(Read("Holtex", "TextH"), "DEF");
  std::filesystem::create_directory(file_);  // a folder where the file should be
  EXPECT_EQ(Read("Holtex", "TextH"), "DEF");
}

TEST_F(ProfileFileTest, ValueIsCutToTheBufferLessOneUtf16Unit) {
  Put("[S]\nA=" + std::string(3000, 'x') + "\nB=あいう\nC=a😀b\n");
  // The default buffer of 2048 leaves 2047 units, and each "x" is one unit and one byte.
  EXPECT_EQ(Read("S", "A").size(), 2047u);
  EXPECT_EQ(Read("S", "B", 3), "あい");
  // The emoji takes two UTF-16 units and does not fit after "a" in two units.
  EXPECT_EQ(Read("S", "C", 3), "a");
  // Three units are left: one for "a" and two for the emoji, so only "b" is cut.
  EXPECT_EQ(Read("S", "C", 4), "a😀");
  // A buffer of zero has no unit to give up and must yield an empty string, not wrap around to a
  // huge length.
  EXPECT_EQ(Read("S", "B", 0), "");
}

TEST_F(ProfileFileTest, NewFileGetsSectionAndKeysInWriteOrder) {
  WriteProfileString("Holtex", "TextH", "200.0", file_);
  WriteProfileString("Holtex", "TextW", "1.0", file_);
  EXPECT_EQ(Get(), "[Holtex]\r\nTextH=200.0\r\nTextW=1.0\r\n");
}

TEST_F(ProfileFileTest, WritesInPlaceAndKeepsEverythingElse) {
  Put("; comment\n[First]\nx=1\n\n[holtex]\nFONT=old\nExtra = keep\n\n[Last]\ny=2");
  WriteProfileString("Holtex", "Font", "new", file_);
  WriteProfileString("Holtex", "TextH", "5", file_);
  WriteProfileString("Third", "z", "3", file_);
  // The replaced key takes the caller's spelling while the section header keeps its own. TextH
  // goes after the section's last entry, before the blank line, and the unterminated "y=2" gets a
  // line break before the new section.
  EXPECT_EQ(Get(), "; comment\n[First]\nx=1\n\n[holtex]\nFont=new\nExtra = keep\nTextH=5\n\n[Last]\ny=2\n[Third]\nz=3\n");
}

TEST_F(ProfileFileTest, KeepsTheLineBreaksOfAnExistingFile) {
  Put("[S]\r\nA=1\r\n");
  WriteProfileString("S", "B", "2", file_);
  EXPECT_EQ(Get(), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(ProfileFileTest, EveryValueReadsBackAsWritten) {
  const char* values[] = {"", "  AB ", "\"quoted\"", "'q'", "a=b", "x\"", "1-2..", "[not a section]"};
  for (const char* value : values) {
    // Each pass overwrites the same key; since the first key wins, an appended duplicate would
    // read back the old value.
    WriteProfileString("Holtex", "Text", value, file_);
    EXPECT_EQ(Read("Holtex", "Text"), value) << value;
  }
}

TEST_F(ProfileFileTest, LineBreaksInAValueCannotAddLines) {
  WriteProfileString("Holtex", "Text", "a\r\n[Evil]\nFont=x", file_);
  // CR and LF each become one space, hence two after "a" and one before "Font".
  EXPECT_EQ(Read("Holtex", "Text"), "a  [Evil] Font=x");
  EXPECT_EQ(Read("Evil", "Font"), "DEF");
}

TEST_F(ProfileFileTest, FailedWriteThrowsAndLeavesNoFile) {
  const std::filesystem::path missingFolder = scratch_ / "missing" / "tool.ini";
  EXPECT_THROW(WriteProfileString("S", "A", "1", missingFolder), ProfileWriteError);
  EXPECT_FALSE(std::filesystem::exists(missingFolder));

  std::filesystem::create_directory(file_);  // a folder in the file's place
  try {
    WriteProfileString("S", "A", "1", file_);
    FAIL() << "no error";
  } catch (const ProfileWriteError& error) {
    // The message must contain the path, so a user can tell which file failed.
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
  }
}

TEST_F(ProfileFileTest, TextIsStoredInTheLocaleCharacterSet) {
  if (!test::UsePrivateLocale("ja_JP", "EUC-JP")) GTEST_SKIP() << "localedef is not available";
  WriteProfileString("Holtex", "Text", "袋😀", file_);
  // The bytes are taken and the locale restored before comparing, so the check itself runs in the
  // default locale.
  const std::string bytes = Get();
  test::RestoreDefaultLocale();
  // 袋 is C2 DE in EUC-JP; the emoji has no place in it and becomes "?".
  EXPECT_EQ(bytes, "[Holtex]\r\nText=\xC2\xDE?\r\n");

  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "EUC-JP"));
  // Reading converts back from EUC-JP, so the result compares as UTF-8, with the lost emoji still
  // "?".
  const std::string back = Read("Holtex", "Text");
  test::RestoreDefaultLocale();
  EXPECT_EQ(back, "袋?");
}

}  // namespace
}  // namespace hollowtype
