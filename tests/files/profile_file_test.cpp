/*
 * Checks a document of sections and keys that is parsed from bytes or loaded from a path, read
 * with Get, changed with Set, and given back with Bytes or Save. The first tests work on strings
 * in memory and compare whole outputs, so a change to an untouched line fails as well. The
 * ProfileFileTest ones go through real files: links, modes, missing folders and writes that cannot
 * complete. Where permissions matter and the tests run as root, the save happens in a child that
 * has given up its privileges, since modes do not hold root back.
 */
#include "files/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/file_size_limit.h"
#include "tools/private_locale.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

using test::ReadFileBytes;
using test::ScratchFolder;
using test::WriteFileBytes;

// The default "DEF" tells a key that is absent from one whose value is empty, which reads as "".
std::string Read(std::string_view bytes, std::string_view section, std::string_view key, std::size_t buffer = 2048) {
  return ProfileDocument::Parse(bytes).Get(section, key, "DEF", buffer);
}

// The bytes after setting `key`=`value` in `section` of `bytes`.
std::string AfterSet(std::string_view bytes, std::string_view section, std::string_view key, std::string_view value) {
  ProfileDocument document = ProfileDocument::Parse(bytes);
  document.Set(section, key, value);
  return document.Bytes();
}

struct ReadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  const char* expected;
};

TEST(ProfileDocument, ReadsValuesTheWayTheProfileFunctionsDo) {
  // Quotes go only as a matching pair around the value, and blanks inside them stay. A key is
  // looked up in the first section of that name alone, so a later duplicate is ignored. In "CR CR
  // LF" the extra CR ends a line of its own and does not become part of the value "v".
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
      // Every kind of line end ends a line, for the reader as for the writer.
      {"lone CR line ends", "[Other]\rA=no\r[Holtex]\rA=cr\rB=2\r", "Holtex", "A", "cr"},
      {"lone CR before the key", "[Holtex]\rX=1\rA=cr-only", "Holtex", "A", "cr-only"},
      {"mixed line ends", "[Holtex]\r\nX=1\rA=mixed\nB=2\r\n", "Holtex", "A", "mixed"},
      {"CR CR LF", "[Holtex]\r\r\nA=v\r\r\n", "Holtex", "A", "v"},
      // A byte-order mark does not hide the first section.
      {"byte-order mark before the section", "\xEF\xBB\xBF[Holtex]\r\nA=bom\r\n", "Holtex", "A", "bom"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.content, c.section, c.key), c.expected) << c.name;
}

TEST(ProfileDocument, ValueIsCutToTheBufferLessOneUtf16Unit) {
  const std::string file = "[S]\nA=" + std::string(3000, 'x') + "\nB=あいう\nC=a😀b\n";
  // One unit of the buffer is set aside, so 2048 leaves 2047 characters of the 3000.
  EXPECT_EQ(Read(file, "S", "A").size(), 2047u);
  // The size counts UTF-16 units, not bytes: 3 leaves two units, which hold two kana although each
  // takes three bytes in UTF-8.
  EXPECT_EQ(Read(file, "S", "B", 3), "あい");
  // The emoji takes two UTF-16 units and does not fit after "a" in two units.
  EXPECT_EQ(Read(file, "S", "C", 3), "a");
  // Three units are left: one for "a" and two for the emoji, so only "b" is dropped.
  EXPECT_EQ(Read(file, "S", "C", 4), "a😀");
  // Zero less one must not wrap around to a huge size; the result is simply empty.
  EXPECT_EQ(Read(file, "S", "B", 0), "");
}

TEST(ProfileDocument, NewDocumentGetsSectionAndKeysInWriteOrder) {
  ProfileDocument document;
  document.Set("Holtex", "TextH", "200.0");
  document.Set("Holtex", "TextW", "1.0");
  // A document without any line has no line break to copy, so CR LF is used.
  EXPECT_EQ(document.Bytes(), "[Holtex]\r\nTextH=200.0\r\nTextW=1.0\r\n");
}

TEST(ProfileDocument, WritesInPlaceAndKeepsEverythingElse) {
  ProfileDocument document =
      ProfileDocument::Parse("; comment\n[First]\nx=1\n\n[holtex]\nFONT=old\nExtra = keep\n\n[Last]\ny=2");
  // The key is found without regard to case, and its line takes the spelling given to Set, so FONT
  // becomes Font. The section header keeps its own spelling, [holtex].
  document.Set("Holtex", "Font", "new");
  // A new key goes after the last line of its section that has text, "Extra = keep", and so before
  // the blank line that sets off [Last].
  document.Set("Holtex", "TextH", "5");
  // The last line, "y=2", has no line break. One must be added before the new section, or the
  // header would become part of that value.
  document.Set("Third", "z", "3");
  EXPECT_EQ(document.Bytes(),
            "; comment\n[First]\nx=1\n\n[holtex]\nFont=new\nExtra = keep\nTextH=5\n\n[Last]\ny=2\n[Third]\nz=3\n");
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* after;  // after setting Holtex/B=2
};

TEST(ProfileDocument, NewLinesTakeTheFilesLineBreaksAndOthersStayAsTheyWere) {
  // New lines copy the first break in the file. In the mixed case that is LF, so "B=2" ends in LF
  // although the line before it ends in CR LF, and it goes in before the empty line that ends in a
  // lone CR.
  const WriteCase cases[] = {
      {"CR LF", "[Holtex]\r\nA=1\r\n", "[Holtex]\r\nA=1\r\nB=2\r\n"},
      {"LF", "[Holtex]\nA=1\n", "[Holtex]\nA=1\nB=2\n"},
      {"lone CR", "[Holtex]\rA=1\r", "[Holtex]\rA=1\rB=2\r"},
      {"lone CR, key replaced", "[Holtex]\rB=1\r[Next]\rC=3\r", "[Holtex]\rB=2\r[Next]\rC=3\r"},
      {"mixed: the first line's break", "[Holtex]\nA=1\r\n\r[Next]\r\n", "[Holtex]\nA=1\r\nB=2\n\r[Next]\r\n"},
      {"no line break at the end", "[Holtex]\r\nA=1", "[Holtex]\r\nA=1\r\nB=2\r\n"},
      {"single line without line break", "[Other]", "[Other]\r\n[Holtex]\r\nB=2\r\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[Holtex]\r\nA=1\r\n", "\xEF\xBB\xBF[Holtex]\r\nA=1\r\nB=2\r\n"},
      {"byte-order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[Holtex]\r\nB=2\r\n"},
      {"empty file", "", "[Holtex]\r\nB=2\r\n"},
  };
  for (const WriteCase& c : cases) EXPECT_EQ(AfterSet(c.before, "Holtex", "B", "2"), c.after) << c.name;
}

// Any file, read and written back with the same values, gives the same bytes;
// a file untouched comes back byte for byte.
TEST(ProfileDocument, RoundTripIsStable) {
  const char* files[] = {
      "",
      "\r",
      "\n\n\r\r\n",
      "[Holtex]\rTextH=1\r",
      "[Holtex]\r\r\nTextH=1\r\r\n[Other]\rX=\"q\"",
      "\xEF\xBB\xBF\r\n[Holtex]\n  texth = \" a \" \n",
      "no section\r\nTextH=9\r\n",
      "[Holtex]\nText=\"unbalanced\n[Holtex]\nText=second\n",
  };
  for (const char* file : files) {
    // PrintToString shows CR, LF and the byte-order mark as escapes, so the failing case can be
    // told from the message.
    SCOPED_TRACE(::testing::PrintToString(std::string(file)));
    EXPECT_EQ(ProfileDocument::Parse(file).Bytes(), file);
    ProfileDocument document = ProfileDocument::Parse(file);
    const std::string value = document.Get("Holtex", "TextH", "200.0", 2048);
    document.Set("Holtex", "TextH", value);
    document.Set("Holtex", "Text", " spaced \r\n value ");
    // The first edit may change the file, for example in how a key is spelled. From then on,
    // setting the values just read must change nothing, which is why the comparison is with `once`
    // and not with `file`.
    const std::string once = document.Bytes();
    ProfileDocument again = ProfileDocument::Parse(once);
    again.Set("Holtex", "TextH", again.Get("Holtex", "TextH", "200.0", 2048));
    again.Set("Holtex", "Text", again.Get("Holtex", "Text", "", 2048));
    EXPECT_EQ(again.Bytes(), once);
    // CR and LF each become a blank. With the blank on either side of them that makes four between
    // the words, and the outer blanks survive as well.
    EXPECT_EQ(again.Get("Holtex", "Text", "", 2048), " spaced    value ");
  }
}

TEST(ProfileDocument, EveryValueReadsBackAsWritten) {
  // Reading strips outer blanks and one pair of quotes, so the writer has to protect values such
  // as "  AB " and 'q' for them to come back whole. "[not a section]" must stay a value although
  // it looks like a header.
  const char* values[] = {"", "  AB ", "\"quoted\"", "'q'", "a=b", "x\"", "1-2..", "[not a section]"};
  ProfileDocument document;
  for (const char* value : values) {
    document.Set("Holtex", "Text", value);
    EXPECT_EQ(ProfileDocument::Parse(document.Bytes()).Get("Holtex", "Text", "DEF", 2048), value) << value;
  }
}

TEST(ProfileDocument, LineBreaksInAValueCannotAddLines) {
  // A lone CR ends a line for the parser just as CR LF does, so it has to be neutralised too.
  for (const char* value : {"a\r\n[Evil]\nFont=x", "a\r[Evil]\rFont=x"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(value)));
    ProfileDocument document;
    document.Set("Holtex", "Text", value);
    const ProfileDocument back = ProfileDocument::Parse(document.Bytes());
    EXPECT_EQ(back.Get("Evil", "Font", "DEF", 2048), "DEF");
    EXPECT_EQ(back.Get("Holtex", "Text", "DEF", 2048).find_first_of("\r\n"), std::string::npos);
  }
}

TEST(ProfileDocument, TextIsStoredInTheLocaleCharacterSet) {
  if (!test::UsePrivateLocale("ja_JP", "EUC-JP")) GTEST_SKIP() << "localedef is not available";
  ProfileDocument document;
  document.Set("Holtex", "Text", "袋😀");
  const std::string bytes = document.Bytes();
  const std::string back = ProfileDocument::Parse(bytes).Get("Holtex", "Text", "DEF", 2048);
  // The locale holds for the whole process. Both conversions, to bytes and back, are done by now,
  // and it is put back before the checks so that later tests do not run in EUC-JP.
  test::RestoreDefaultLocale();
  // 袋 is C2 DE in EUC-JP; the emoji has no place in it and becomes "?".
  EXPECT_EQ(bytes, "[Holtex]\r\nText=\xC2\xDE?\r\n");
  EXPECT_EQ(back, "袋?");
}

class ProfileFileTest : public ::testing::Test {
 protected:
  // Only sets the path: no file exists until a test makes one, which the test for a missing file
  // relies on.
  void SetUp() override { file_ = scratch_ / "tool.ini"; }
  // Builds its document from the constant and not from the disk, so a later Save writes the other
  // sections whatever the file held before.
  static ProfileDocument OneKey(std::string_view value) {
    ProfileDocument document = ProfileDocument::Parse(kOtherSections);
    document.Set("Holtex", "Text", value);
    return document;
  }
  static constexpr const char* kOtherSections = "[First]\r\nx=1\r\n[Holtex]\r\nText=old\r\n[Last]\r\ny=2\r\n";

  ScratchFolder scratch_;
  fs::path file_;
};

TEST_F(ProfileFileTest, MissingFileLoadsEmptyAndSavesNew) {
  EXPECT_EQ(ProfileDocument::Load(file_).Bytes(), "");
  OneKey("new").Save(file_);
  EXPECT_EQ(ReadFileBytes(file_), "[First]\r\nx=1\r\n[Holtex]\r\nText=new\r\n[Last]\r\ny=2\r\n");
}

TEST_F(ProfileFileTest, LoadReadsTheWholeFile) {
  WriteFileBytes(file_, std::string("\xEF\xBB\xBF") + kOtherSections);
  const ProfileDocument document = ProfileDocument::Load(file_);
  EXPECT_EQ(document.Get("Last", "y", "", 2048), "2");
  EXPECT_EQ(document.Get("First", "x", "", 2048), "1");
  EXPECT_EQ(document.Bytes(), ReadFileBytes(file_));
}

TEST_F(ProfileFileTest, FolderOrPipeInTheFilesPlaceIsAnErrorNamingThePath) {
  const std::function<void()> makers[] = {[&] { fs::create_directory(file_); },
                                          [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0); }};
  for (const auto& make : makers) {
    // Clears what the last round left, since mkfifo fails on a name already taken. In the first
    // round there is nothing to remove, which is no error.
    fs::remove_all(file_);
    make();
    try {
      ProfileDocument::Load(file_);
      ADD_FAILURE() << "no error";
    } catch (const ProfileReadError& error) {
      EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
    }
    try {
      OneKey("x").Save(file_);
      ADD_FAILURE() << "no error";
    } catch (const ProfileWriteError& error) {
      EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
    }
    // The refused Save must not have swapped the folder or pipe for a regular file.
    EXPECT_FALSE(fs::is_regular_file(file_));
  }
}

TEST_F(ProfileFileTest, MissingFolderIsAnErrorAndMakesNothing) {
  const fs::path missing = scratch_ / "missing" / "tool.ini";
  EXPECT_THROW(OneKey("x").Save(missing), ProfileWriteError);
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(ProfileFileTest, FileInAWritableFolderIsReplacedAsAWholeAndKeepsItsMode) {
  WriteFileBytes(file_, kOtherSections);
  ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
  OneKey("new").Save(file_);
  EXPECT_EQ(ReadFileBytes(file_), "[First]\r\nx=1\r\n[Holtex]\r\nText=new\r\n[Last]\r\ny=2\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(file_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // The one entry is the file itself, so no temporary file was left beside it. A
  // default-constructed iterator marks the end of the listing.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()), 1);
}

// Runs `save` as a user without privileges, to whom permissions apply: as the
// user "nobody" in a child when the tests run as root (root may write
// everything), else as the user running the tests. Returns whether `save` went
// through without a ProfileWriteError.
bool SavesAsUnprivilegedUser(const std::function<void()>& save) {
  if (::geteuid() != 0) {
    try {
      save();
      return true;
    } catch (const ProfileWriteError&) {
      return false;
    }
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, while the process is still root and may change it. Exit status 4 makes
    // the caller see a save that did not go through.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
    try {
      save();
    } catch (const ProfileWriteError&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only a normal exit with 0 counts as saved; a refusal, a failed change of user and death by a
  // signal all give false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives the scratch folder `mode` for the scope.
class FolderMode {
 public:
  FolderMode(const fs::path& folder, mode_t mode) : folder_(folder) { ::chmod(folder_.c_str(), mode); }
  // The owner needs write permission on the folder to delete its files. The object is a local of
  // the test and so ends before the fixture's scratch folder does.
  ~FolderMode() { ::chmod(folder_.c_str(), 0755); }

 private:
  fs::path folder_;
};

TEST_F(ProfileFileTest, FileInAReadOnlyFolderIsOverwrittenInPlace) {
  WriteFileBytes(file_, kOtherSections);
  // Anyone may write the file, so the unprivileged user can change its contents even when root
  // owns it.
  ASSERT_EQ(::chmod(file_.c_str(), 0666), 0);
  struct stat before {};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  // With 0555 no entry can be made or renamed in the folder, so the only way left is to write into
  // the existing file. The equal inode below confirms that this happened.
  const FolderMode readOnly(scratch_.Path(), 0555);
  EXPECT_TRUE(SavesAsUnprivilegedUser([&] { OneKey("new value").Save(file_); }));
  EXPECT_EQ(ReadFileBytes(file_), "[First]\r\nx=1\r\n[Holtex]\r\nText=new value\r\n[Last]\r\ny=2\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  // A new file cannot be made there.
  EXPECT_FALSE(SavesAsUnprivilegedUser([&] { OneKey("x").Save(scratch_ / "new.ini"); }));
  EXPECT_FALSE(fs::exists(scratch_ / "new.ini"));
}

TEST_F(ProfileFileTest, ReadOnlyFileIsLeftAlone) {
  WriteFileBytes(file_, kOtherSections);
  ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
  // The folder would allow the file to be swapped for a new one, so it is the file's own mode 0444
  // that must stop the save.
  const FolderMode writable(scratch_.Path(), 0777);
  EXPECT_FALSE(SavesAsUnprivilegedUser([&] { OneKey("new value").Save(file_); }));
  EXPECT_EQ(ReadFileBytes(file_), kOtherSections);
}

// A write that cannot complete (here the file size limit, as a full disk
// would) leaves the whole file, its other sections and its tail included.
TEST_F(ProfileFileTest, WriteThatCannotCompleteLeavesTheFileAsItWas) {
  // The old contents come to a little over 2000 bytes and fit under the limit of 4096, while the
  // new value alone has 8000 and cannot.
  const std::string old = std::string(kOtherSections) + "[Tail]\r\n" + std::string(2000, 't') + "\r\n";
  const std::string longer(8000, 'v');
  // The limit is set inside the lambda, so in the second half it applies in the child that does
  // the saving when the tests run as root.
  const auto saveUnderLimit = [&] {
    const test::FileSizeLimit limit(4096);
    OneKey(longer).Save(file_);
  };
  WriteFileBytes(file_, old);
  EXPECT_THROW(saveUnderLimit(), ProfileWriteError) << "replacing the file";
  EXPECT_EQ(ReadFileBytes(file_), old);

  ASSERT_EQ(::chmod(file_.c_str(), 0666), 0);
  // Closing the folder to new files sends the same save down the other way, writing in place,
  // where a half-finished write would damage the only copy.
  const FolderMode readOnly(scratch_.Path(), 0555);
  EXPECT_FALSE(SavesAsUnprivilegedUser(saveUnderLimit)) << "writing in place";
  EXPECT_EQ(ReadFileBytes(file_), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, SymbolicLinkToTheFileStays) {
  const fs::path real = scratch_ / "real.ini";
  WriteFileBytes(real, kOtherSections);
  fs::create_symlink("real.ini", file_);
  OneKey("through the link").Save(file_);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  // Reads the real file and not the link: had the save put a new file in the link's place, this
  // one would still hold "old".
  EXPECT_EQ(ProfileDocument::Load(real).Get("Holtex", "Text", "", 2048), "through the link");
}

}  // namespace
}  // namespace hollowtype
