// Replacing a file: what is at the path, links, modes, owners, hard links, long
// names and signals in the middle of a write.
#include "files/file_replacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tools/file_size_limit.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

using test::ReadFileBytes;
using test::ScratchFolder;
using test::WriteFileBytes;

constexpr std::string_view kKind = "DXFファイル";
constexpr TemporaryFile kBothKinds[] = {TemporaryFile::kNamelessWherePossible, TemporaryFile::kNamed};

const char* KindName(TemporaryFile kind) {
  return kind == TemporaryFile::kNamed ? "named temporary file" : "nameless temporary file";
}

// Runs a whole replacement in one call: constructor, a single write, commit. Nothing is caught
// here, so an error from any of the three steps reaches the calling test.
void Replace(const fs::path& target, std::string_view bytes,
             TemporaryFile kind = TemporaryFile::kNamelessWherePossible) {
  FileReplacement file(target, kKind, kind);
  file.Write(bytes);
  file.Commit();
}

// Uses lstat, so a symbolic link is described itself and not the file behind it. The return type
// needs the word `struct` because the function stat hides the type of the same name.
struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

// The names in `folder`, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Recognises a temporary file by ".tmp" in its name and looks at one folder level only, so a
// subfolder needs a call of its own.
void ExpectNoTemporaryFiles(const fs::path& folder) {
  for (const std::string& name : Names(folder)) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// GoogleTest builds a new fixture object for each test, so each test starts with its own scratch
// folder.
class FileReplacementTest : public ::testing::Test {
 protected:
  fs::path At(const std::string& name) const { return scratch_ / name; }
  ScratchFolder scratch_;
};

struct LinkCase {
  const char* name;
  // Made in the scratch folder before the write: (link, link text) pairs, the
  // files "real" (and "sub/real") hold "old".
  std::vector<std::pair<std::string, std::string>> links;
  const char* written;   // the path handed over
  const char* replaced;  // the file that must hold the new contents
};

TEST_F(FileReplacementTest, SymbolicLinksAreFollowedAndStay) {
  // Both "real" and "sub/real" exist beforehand, so a link resolved from the wrong folder shows up
  // as "old" in the expected file. For example "sub/link" with the text "../real" counts from
  // "sub" and ends at "real", while "dir/link" passes through "dir" to "sub" and ends at
  // "sub/real".
  const LinkCase cases[] = {
      {"relative link", {{"link", "real"}}, "link", "real"},
      {"absolute link", {{"link", "@/real"}}, "link", "real"},
      {"chain of links", {{"a", "b"}, {"b", "@/c"}, {"c", "real"}}, "a", "real"},
      {"link into another folder", {{"link", "sub/real"}}, "link", "sub/real"},
      {"relative link taken from its own folder", {{"sub/link", "../real"}}, "sub/link", "real"},
      {"link through a linked folder", {{"dir", "sub"}, {"sub/link", "real"}}, "dir/link", "sub/real"},
      {"dangling link creates its target", {{"link", "new.dxf"}}, "link", "new.dxf"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    fs::create_directory(folder / "sub");
    WriteFileBytes(folder / "real", "old");
    WriteFileBytes(folder / "sub/real", "old");
    for (const auto& [link, text] : c.links) {
      // A leading "@/" stands for the scratch folder, whose path the table cannot know: "@/real"
      // loses two characters and becomes the folder's path plus "real". The slash has to go too,
      // since appending "/real" to a path would replace the whole path.
      const std::string resolvedText = text[0] == '@' ? (folder.Path() / text.substr(2)).string() : text;
      fs::create_symlink(resolvedText, folder / link);
    }
    FileReplacement file(folder / c.written, kKind);
    file.Write("new");
    file.Commit();
    // Compares the identity of the files, not the spelling of the paths. It has to follow the
    // commit, because the target of the dangling link does not exist before.
    EXPECT_TRUE(fs::equivalent(file.Target(), folder / c.replaced)) << file.Target();
    EXPECT_EQ(ReadFileBytes(folder / c.replaced), "new");
    for (const auto& [link, text] : c.links) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / link))) << link;
    ExpectNoTemporaryFiles(folder.Path());
    ExpectNoTemporaryFiles(folder / "sub");
  }
}

// The link "a" leads to "b" and "b" back to "a", so following them never reaches a file. The error
// must name the path the caller gave, and the link must survive the attempt.
TEST_F(FileReplacementTest, LinkLoopIsAnErrorNamingThePath) {
  fs::create_symlink("b", At("a"));
  fs::create_symlink("a", At("b"));
  try {
    Replace(At("a"), "new");
    FAIL() << "no error";
  } catch (const FileWriteError& error) {
    EXPECT_NE(std::string(error.what()).find(At("a").string()), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("a"))));
}

// One thing that is not a regular file: `make` puts it at the path, and `kindInMessage` is the
// word the error must use for it. The makers return void because ASSERT macros leave a function
// without a value; a failed one ends the maker, not the test that called it.
struct SpecialCase {
  const char* name;
  const char* kindInMessage;
  void (*make)(const fs::path& path);
};

void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }
void MakeFolder(const fs::path& path) { fs::create_directory(path); }
// Reaches a character device through a link, since making a device file takes privileges that an
// ordinary test run lacks.
void MakeLinkToDevNull(const fs::path& path) { fs::create_symlink("/dev/null", path); }
void MakeLinkToFolder(const fs::path& path) {
  // Appends to the string and not with `/`, so the folder lies beside the link and not below it.
  fs::create_directory(path.string() + "-folder");
  fs::create_symlink(path.string() + "-folder", path);
}
void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because strcpy also copies the terminating zero into the fixed array
  // `sun_path`.
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);  // the socket file stays
}

const SpecialCase kSpecialFiles[] = {
    {"named pipe", "名前付きパイプ", MakeFifo},
    {"socket", "ソケット", MakeSocket},
    {"folder", "フォルダー", MakeFolder},
    {"link to a character device", "キャラクターデバイス", MakeLinkToDevNull},
    {"link to a folder", "フォルダー", MakeLinkToFolder},
};

// What lies at `path` (and behind its links): kind and device number.
std::pair<mode_t, dev_t> KindAt(const fs::path& path) {
  struct stat status {};
  // Uses stat, which follows links, so for the two link cases the device or folder behind the link
  // is examined. The device number tells /dev/null from another character device.
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_mode & S_IFMT, status.st_rdev};
}

TEST_F(FileReplacementTest, AnythingButARegularFileIsRefusedAndLeftAsItIs) {
  for (const SpecialCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const fs::path path = folder / "out.dxf";
    c.make(path);
    const auto before = KindAt(path);
    // KindAt sees only what lies behind a link, so the type of the entry itself is kept as well.
    // Together they reveal both a changed target and a link replaced by something else.
    const fs::file_status linkStatus = fs::symlink_status(path);
    try {
      Replace(path, "new");
      ADD_FAILURE() << "no error";
    } catch (const NotARegularFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.kindInMessage), std::string::npos) << message;
    }
    EXPECT_EQ(KindAt(path), before);
    EXPECT_EQ(fs::symlink_status(path).type(), linkStatus.type());
    ExpectNoTemporaryFiles(folder.Path());
  }
}

TEST_F(FileReplacementTest, SpecialFilePutThereDuringTheWriteIsRefusedAtCommit) {
  for (TemporaryFile kind : kBothKinds) {
    SCOPED_TRACE(KindName(kind));
    ScratchFolder folder;
    const fs::path path = folder / "out.dxf";
    FileReplacement file(path, kKind, kind);
    file.Write("new");
    // The path was empty when `file` was constructed, so a check made there cannot notice the
    // pipe. Commit has to look at the path again before it puts the new file in place.
    MakeFifo(path);
    EXPECT_THROW(file.Commit(), NotARegularFileError);
    EXPECT_TRUE(fs::is_fifo(path));
    // `file` is still in scope here, so the temporary file must be gone as soon as Commit has
    // thrown, not only after the destructor.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.dxf"});
  }
}

// Sets the umask for the scope.
class Umask {
 public:
  // umask sets the new mask and returns the old one in a single call. The mask belongs to the
  // whole process, so objects of this class must end in the reverse order of their making, as
  // nested scopes do.
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

TEST_F(FileReplacementTest, ExistingFileKeepsItsModeAndANewOneFollowsTheUmask) {
  // Fixes the mask whatever the caller's shell has set. A file made afresh would then get 0644,
  // which is none of the modes tried below, so a mode that is not carried over is noticed.
  const Umask umask(022);
  for (TemporaryFile kind : kBothKinds) {
    for (mode_t mode : {0600, 0640, 0604, 0755, 0244, 02750}) {
      // to_string prints the mode in decimal: 0640 appears as 416 in a failure message.
      SCOPED_TRACE(std::string(KindName(kind)) + ", mode " + std::to_string(mode));
      const fs::path path = At("kept.dxf");
      WriteFileBytes(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      Replace(path, "new", kind);
      EXPECT_EQ(ReadFileBytes(path), "new");
      // The mask 07777 takes in the set-user-ID, set-group-ID and sticky bits besides the nine
      // permission bits, so the leading 2 of 02750 must survive too.
      EXPECT_EQ(StatusOf(path).st_mode & 07777, mode);
      fs::remove(path);
    }
    for (mode_t mask : {022, 077, 0}) {
      SCOPED_TRACE(std::string(KindName(kind)) + ", umask " + std::to_string(mask));
      const Umask scoped(mask);
      const fs::path path = At("new.dxf");
      Replace(path, "new", kind);
      // A new file starts from 0666 less the bits of the mask: 022 gives 0644, 077 gives 0600 and
      // 0 gives 0666.
      EXPECT_EQ(StatusOf(path).st_mode & 07777, 0666 & ~mask);
      // Removed so that the next round again creates a file; over an existing one the old mode
      // would be kept and the mask would not matter.
      fs::remove(path);
    }
  }
}

// How a write-protected file is reached: replaced, replaced with other hard
// links (written in place), through a symbolic link, overwritten in place.
enum class Reach { kReplaced, kHardLinked, kSymbolicLink, kOverwritten };

// Overwriting in place goes through another function and takes no `kind`. For a symbolic link the
// write goes to "link" beside the file, while the caller goes on checking the file itself.
void WriteBy(Reach reach, const fs::path& path, TemporaryFile kind) {
  if (reach == Reach::kOverwritten) return OverwriteFileContents(path, "new", kKind);
  const fs::path target = reach == Reach::kSymbolicLink ? path.parent_path() / "link" : path;
  Replace(target, "new", kind);
}

TEST_F(FileReplacementTest, WriteProtectedFileIsRefusedWithItsModeAndKept) {
  struct ModeCase {
    mode_t mode;
    bool refusedToRoot;   // who may write anything: refused a file nobody may write
    bool refusedToOwner;  // as the file's owner: refused without the owner's bit
  };
  // With no write bit at all, as in 0444, even root is refused. In 0464 and 0446 someone may write
  // but not the owner, so root goes through and the owner is refused. 0644 is the control case
  // that succeeds for both.
  const ModeCase modes[] = {{0444, true, true},   {0400, true, true},  {0555, true, true}, {0000, true, true},
                            {0644, false, false}, {0464, false, true}, {0446, false, true}};
  // The effective user is the one whose rights count when files are opened, and it decides which
  // column of the table applies.
  const bool asRoot = ::geteuid() == 0;
  for (Reach reach : {Reach::kReplaced, Reach::kHardLinked, Reach::kSymbolicLink, Reach::kOverwritten}) {
    for (TemporaryFile kind : kBothKinds) {
      for (const ModeCase& c : modes) {
        SCOPED_TRACE(std::string(KindName(kind)) + ", reach " + std::to_string(static_cast<int>(reach)) + ", mode " +
                     std::to_string(c.mode));
        ScratchFolder folder;
        const fs::path path = folder / "plan.dxf";
        WriteFileBytes(path, "old");
        if (reach == Reach::kHardLinked) fs::create_hard_link(path, folder / "other.dxf");
        if (reach == Reach::kSymbolicLink) fs::create_symlink("plan.dxf", folder / "link");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const bool refused = asRoot ? c.refusedToRoot : c.refusedToOwner;
        try {
          WriteBy(reach, path, kind);
          EXPECT_FALSE(refused) << "replaced";
          EXPECT_EQ(ReadFileBytes(path), "new");
        } catch (const WriteProtectedFileError& error) {
          EXPECT_TRUE(refused) << error.what();
          // The message must show the mode as four octal digits, for example "0444", or "0000"
          // with its zeros kept. Eight bytes hold them and the terminating zero.
          char mode[8];
          std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
          EXPECT_NE(std::string(error.what()).find(mode), std::string::npos) << error.what();
          EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
          // An owner without the read bit, as with mode 0000, could not read the file back, so the
          // mode is opened up before the contents are compared.
          ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
          EXPECT_EQ(ReadFileBytes(path), "old");
          EXPECT_EQ(StatusOf(path).st_mode & 07777, 0644u);
        }
        ExpectNoTemporaryFiles(folder.Path());
      }
    }
  }
}

// A user may not replace a file of another user that only its owner may
// write, even in a folder where the user may make files.
TEST_F(FileReplacementTest, AnotherUsersFileIsRefusedToAnUnprivilegedUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ScratchFolder folder;
  // Lets the other user make files in the folder. The refusal must then come from the mode and
  // owner of the file and not from a folder that forbids the replacement anyway.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  const fs::path path = folder / "plan.dxf";
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const pid_t child = ::fork();
  // The child leaves through _exit on every path, so it does not return into GoogleTest and run
  // the remaining tests a second time. Its status tells the outcome: 0 replaced, 1 refused as
  // expected, 2 another exception, 4 the user could not be changed.
  if (child == 0) {
    // The group is changed first: once the process has given up root it may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
    try {
      Replace(path, "new");
    } catch (const WriteProtectedFileError&) {
      ::_exit(1);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(StatusOf(path).st_uid, 0u);
  ExpectNoTemporaryFiles(folder.Path());
}

TEST_F(FileReplacementTest, PrivateFileIsNeverReadableByOthersWhileWritten) {
  const fs::path path = At("private.dxf");
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // A named temporary file is asked for because the loop below finds files by listing the folder,
  // where a nameless one would not appear.
  FileReplacement file(path, kKind, TemporaryFile::kNamed);
  file.Write(std::string(3 << 20, 'x'));  // past the buffer: the temporary file holds bytes
  for (const auto& entry : fs::directory_iterator(scratch_.Path())) {
    EXPECT_EQ(StatusOf(entry.path()).st_mode & 077, 0u) << entry.path();
  }
  file.Commit();
}

TEST_F(FileReplacementTest, OwnerAndGroupAreKeptWherePermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  const fs::path path = At("owned.dxf");
  for (TemporaryFile kind : kBothKinds) {
    SCOPED_TRACE(KindName(kind));
    WriteFileBytes(path, "old");
    // A file made by root starts out owned by user 0, so seeing 65534 afterwards proves that the
    // owner was carried over. The numbers need no matching account on the system.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Replace(path, "new", kind);
    const struct stat status = StatusOf(path);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(path), "new");
  }
}

// A file with other hard links is written in place once the new contents are
// complete: every link sees them, none is lost.
TEST_F(FileReplacementTest, HardLinkedFileIsOverwrittenInPlaceAndKeepsItsLinks) {
  const std::string longer(3 << 20, 'L');  // several buffers
  for (TemporaryFile kind : kBothKinds) {
    // Set against the 1000 old bytes, "short" checks that the rest is cut off, the 3 MiB string
    // that the file grows, and the empty one that nothing of the old contents remains.
    for (const std::string& contents : {std::string("short"), longer, std::string()}) {
      SCOPED_TRACE(std::string(KindName(kind)) + ", " + std::to_string(contents.size()) + " bytes");
      ScratchFolder folder;
      const fs::path path = folder / "out.dxf";
      WriteFileBytes(path, std::string(1000, 'o'));
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
      fs::create_hard_link(path, folder / "other-link.dxf");
      // Renaming a new file over the path would give it another inode and leave the other link
      // with the old contents. An unchanged inode and a link count of 2 show that the bytes went
      // into the existing file.
      const ino_t inode = StatusOf(path).st_ino;

      FileReplacement file(path, kKind, kind);
      EXPECT_TRUE(file.TargetHasOtherLinks());
      file.Write(contents);
      file.Commit();

      EXPECT_EQ(ReadFileBytes(path), contents);
      EXPECT_EQ(ReadFileBytes(folder / "other-link.dxf"), contents);
      const struct stat status = StatusOf(path);
      EXPECT_EQ(status.st_ino, inode);
      EXPECT_EQ(status.st_nlink, 2u);
      EXPECT_EQ(status.st_mode & 07777, 0640u);
      EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"other-link.dxf", "out.dxf"}));
    }
  }
}

TEST_F(FileReplacementTest, FileWithOneLinkIsNotMarkedAsShared) {
  WriteFileBytes(At("single.dxf"), "old");
  FileReplacement file(At("single.dxf"), kKind);
  EXPECT_FALSE(file.TargetHasOtherLinks());
}

TEST_F(FileReplacementTest, NamesUpToTheLongestAFolderHoldsWork) {
  for (TemporaryFile kind : kBothKinds) {
    // 255 bytes is the usual limit for one name on Linux. A temporary name made by adding to a
    // name this long would pass the limit, so the lengths just below it and the limit itself are
    // tried.
    for (std::size_t length : {246u, 250u, 251u, 255u}) {
      SCOPED_TRACE(std::string(KindName(kind)) + ", " + std::to_string(length) + " bytes");
      // The four bytes of ".dxf" count towards the length: for 255 the stem has 251 letters.
      const fs::path path = At(std::string(length - 4, 'n') + ".dxf");
      Replace(path, "first", kind);   // a new file
      Replace(path, "second", kind);  // over an existing one
      EXPECT_EQ(ReadFileBytes(path), "second");
      EXPECT_EQ(Names(scratch_.Path()), std::vector<std::string>{path.filename().string()});
      fs::remove(path);
    }
  }
}

// Reserving the size first: a file the system will not let grow (here the
// file size limit, as a full disk would) is left exactly as it was.
TEST_F(FileReplacementTest, OverwriteInPlaceThatCannotGrowLeavesTheFileAsItWas) {
  const fs::path path = At("settings.ini");
  const std::string old = "[Other]\r\nkeep=1\r\n[Holtex]\r\nTextH=1\r\n";
  WriteFileBytes(path, old);

  {
    // The 10000 new bytes go past the limit of 4096 while the old contents fit well below it. The
    // block ends the limit before the file is read back.
    const test::FileSizeLimit limit(4096);
    EXPECT_THROW(OverwriteFileContents(path, std::string(10000, 'x'), "設定ファイル"), FileWriteError);
  }
  EXPECT_EQ(ReadFileBytes(path), old);
}

TEST_F(FileReplacementTest, OverwriteInPlaceWritesTheWholeFileAndCutsTheRest) {
  const fs::path path = At("settings.ini");
  // The lambda runs at once: it creates the file and returns its inode, which can then be const.
  // The contents go from 5000 bytes to 7 and then to 9000, so both cutting and growing must keep
  // that inode.
  const ino_t inode = [&] {
    WriteFileBytes(path, std::string(5000, 'o'));
    return StatusOf(path).st_ino;
  }();
  OverwriteFileContents(path, "shorter", "設定ファイル");
  EXPECT_EQ(ReadFileBytes(path), "shorter");
  OverwriteFileContents(path, std::string(9000, 'l'), "設定ファイル");
  EXPECT_EQ(ReadFileBytes(path), std::string(9000, 'l'));
  EXPECT_EQ(StatusOf(path).st_ino, inode);
  mkfifo(At("pipe").c_str(), 0644);
  // A plain open of a pipe for writing waits for a reader, and there is none here. The kind of
  // file must therefore be found out without such a wait, or the test would hang.
  EXPECT_THROW(OverwriteFileContents(At("pipe"), "x", "設定ファイル"), NotARegularFileError);
}

// How the child that writes a large file is ended.
struct SignalCase {
  const char* name;
  int signal;
  TemporaryFile kind;
  bool byFileSizeLimit;  // the kernel sends SIGXFSZ when the file reaches the limit
};

// Runs a child that writes a large replacement of `target` until `how` ends
// it; returns its wait status.
int WriteUntilEnded(const fs::path& target, const SignalCase& how) {
  // One MiB per write. The size limit below is 8 of these, so the kernel's signal comes in the
  // ninth at the latest if everything is written through, long before the loop ends.
  constexpr std::size_t kChunk = 1 << 20;
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    // A signal ignored by the parent stays ignored in a child, as SIGHUP does under nohup, and
    // would then not end it. The reset comes before the replacement is made, so it cannot undo
    // anything set up there.
    std::signal(how.signal, SIG_DFL);
    if (how.byFileSizeLimit) {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 8 * kChunk;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    try {
      FileReplacement file(target, kKind, how.kind);
      const std::string chunk(kChunk, 'x');
      for (int i = 0; i < 256; ++i) {  // at most 256 MB, should the signal never come
        file.Write(chunk);
        // Reports after the seventeenth chunk, so about 17 MiB have been handed over and the
        // signal arrives in the middle of the work. The odd cast only silences the warning about
        // an unused result.
        if (i == 16) (void)!::write(ready[1], "r", 1);
      }
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(3);
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own writing end, so if the child ends early the read returns 0
  // instead of waiting forever, and no signal is sent. With the size limit nothing is read or
  // sent, as the kernel ends the child.
  if (!how.byFileSizeLimit && ::read(ready[0], &byte, 1) == 1) ::kill(child, how.signal);
  ::close(ready[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(FileReplacementTest, SignalInTheMiddleOfALargeWriteLeavesNothingBehind) {
  const SignalCase cases[] = {
      {"SIGINT, nameless", SIGINT, TemporaryFile::kNamelessWherePossible, false},
      {"SIGINT, named", SIGINT, TemporaryFile::kNamed, false},
      {"SIGTERM, nameless", SIGTERM, TemporaryFile::kNamelessWherePossible, false},
      {"SIGTERM, named", SIGTERM, TemporaryFile::kNamed, false},
      {"SIGHUP, nameless", SIGHUP, TemporaryFile::kNamelessWherePossible, false},
      {"SIGHUP, named", SIGHUP, TemporaryFile::kNamed, false},
      {"SIGXFSZ, nameless", SIGXFSZ, TemporaryFile::kNamelessWherePossible, true},
      {"SIGXFSZ, named", SIGXFSZ, TemporaryFile::kNamed, true},
      // Nothing can catch SIGKILL: only a file without a name is safe from it.
      {"SIGKILL, nameless", SIGKILL, TemporaryFile::kNamelessWherePossible, false},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const fs::path target = folder / "out.dxf";
    WriteFileBytes(target, "old contents");
    const int status = WriteUntilEnded(target, c);
    // The child must die of the signal itself. The exits 2, for an exception, and 3, for a
    // finished loop, are no signals and fail here, and so does a handler that cleans up and then
    // exits normally.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out.dxf"});
    EXPECT_EQ(ReadFileBytes(target), "old contents");
  }
}

TEST_F(FileReplacementTest, CanReplaceFileFollowsLinksToTheFolderThatMatters) {
  EXPECT_TRUE(CanReplaceFile(At("new.ini")));
  EXPECT_FALSE(CanReplaceFile(At("missing-folder/new.ini")));
  // The link lies in a folder that exists and can be written, but its target does not. The answer
  // must come from the target's folder, where the new file would have to be made.
  fs::create_symlink(At("missing-folder/x.ini"), At("link.ini"));
  EXPECT_FALSE(CanReplaceFile(At("link.ini")));
}

}  // namespace
}  // namespace hollowtype
