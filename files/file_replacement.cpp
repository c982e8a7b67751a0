#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>

#include "files/temporary_file_cleanup.h"
#include "text/messages.h"
#include "text/system_errors.h"
namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// Bytes gathered before they go to the file: few system calls, bounded memory.
constexpr std::size_t kWriteBufferSize = std::size_t{1} << 20;
// As many links in a row as the kernel follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

std::string Quoted(const fs::path& path) { return Format(Tr("「{1}」"), {path.string()}); }

// The path as the user gave it and, when links lead elsewhere, where they lead.
std::string NamedPath(const fs::path& given, const fs::path& resolved) {
  if (given == resolved) return Quoted(given);
  return Format(Tr("{1} (リンク先 {2})"), {Quoted(given), Quoted(resolved)});
}

// The kind of file in the user's language (`what` is marked for the catalog
// where it is written).
std::string Translated(std::string_view what) { return Tr(std::string(what).c_str()); }

[[noreturn]] void ThrowWriteError(std::string_view what, const std::string& namedPath, int error) {
  throw FileWriteError(
      Format(Tr("{1}{2}を書き込めません: {3}"), {Translated(what), namedPath, SystemErrorText(error)}));
}

const char* KindOfFile(mode_t mode) {
  if (S_ISCHR(mode)) return Tr("キャラクターデバイス");
  if (S_ISBLK(mode)) return Tr("ブロックデバイス");
  if (S_ISFIFO(mode)) return Tr("名前付きパイプ (FIFO)");
  if (S_ISSOCK(mode)) return Tr("ソケット");
  if (S_ISDIR(mode)) return Tr("フォルダー");
  return Tr("特殊なファイル");
}

[[noreturn]] void ThrowNotRegular(std::string_view what, const std::string& namedPath, mode_t mode) {
  throw NotARegularFileError(
      Format(Tr("{1}{2}を書き込めません: 通常のファイルではなく{3}です。通常のファイルの名前を指定してください。"),
             {Translated(what), namedPath, KindOfFile(mode)}));
}

// Whether the file may not be written by this process's user. Root may write
// anything, so for root the mode alone decides: a file that gives nobody the
// right to write (0444, say) was made read-only on purpose.
bool IsWriteProtected(const fs::path& file, const struct stat& status) {
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  if (::geteuid() == 0) return (status.st_mode & kAnyWrite) == 0;
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

void RefuseWriteProtected(const fs::path& file, const struct stat& status, std::string_view what,
                          const std::string& namedPath) {
  if (!IsWriteProtected(file, status)) return;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
  throw WriteProtectedFileError(
      Format(Tr("{1}{2}は書き込みが禁止されているので置き換えません (モード {3})。置き換えるには、ファイルへの書き込み"
                "を許可してください。"),
             {Translated(what), namedPath, mode}));
}

// The text of the symbolic link `link`, or nothing with errno set.
std::optional<fs::path> ReadLink(const fs::path& link) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return fs::path(text);
    }
    text.resize(text.size() * 2);
  }
}

// The path that `path` leads to through its symbolic links, or nothing with
// errno set. A relative link is taken from the link's own folder, as the
// kernel does. A path that does not exist (a new file, or the target of a
// dangling link) is where the file will be made.
std::optional<fs::path> FollowLinks(const fs::path& path) {
  fs::path at = path;
  for (int hop = 0;; ++hop) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0) {
      if (errno == ENOENT) return at;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return at;
    if (hop == kMaxLinkHops) {
      errno = ELOOP;
      return std::nullopt;
    }
    const std::optional<fs::path> link = ReadLink(at);
    if (!link) return std::nullopt;
    at = link->is_absolute() ? *link : at.parent_path() / *link;
  }
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The status of the regular file at `resolved`, nothing when there is none
// yet; throws for anything else and for a write-protected file.
std::optional<struct stat> ExistingRegularFile(const fs::path& resolved, std::string_view what,
                                               const std::string& namedPath) {
  struct stat status {};
  if (::stat(resolved.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowWriteError(what, namedPath, errno);
  }
  if (!S_ISREG(status.st_mode)) ThrowNotRegular(what, namedPath, status.st_mode);
  RefuseWriteProtected(resolved, status, what, namedPath);
  return status;
}

bool PWriteAll(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;  // no progress: never loop on it
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

// Copies the first `size` bytes of `from` to the start of `to`.
bool CopyContents(int from, int to, std::uint64_t size) {
  std::string chunk(kWriteBufferSize, '\0');
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(from, chunk.data(), chunk.size(), static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // shorter than written: never copy a part
      return false;
    }
    if (!PWriteAll(to, chunk.data(), static_cast<std::size_t>(got), static_cast<off_t>(done))) return false;
    done += static_cast<std::uint64_t>(got);
  }
  return true;
}

// Overwrites the regular file `resolved` with `size` bytes that `writeInto`
// writes from its start: the size is reserved first, so that a full disk or
// the file size limit stops it before a byte changes; the signals are held
// while it is written, cut to length and flushed.
void OverwriteInPlace(const fs::path& resolved, std::string_view what, const std::string& namedPath, std::uint64_t size,
                      const std::function<bool(int)>& writeInto) {
  struct stat before {};
  if (::stat(resolved.c_str(), &before) == 0) {
    if (!S_ISREG(before.st_mode)) ThrowNotRegular(what, namedPath, before.st_mode);
    RefuseWriteProtected(resolved, before, what, namedPath);
  }
  // Not blocking: a named pipe put there meanwhile must not stop us here.
  const int fd = ::open(resolved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowWriteError(what, namedPath, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    ThrowWriteError(what, namedPath, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    ThrowNotRegular(what, namedPath, status.st_mode);
  }
  if (size > 0) {
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error != 0) {
      ::close(fd);
      ThrowWriteError(what, namedPath, error);
    }
  }
  bool written = false;
  int error = 0;
  {
    HeldSignals held;
    written = writeInto(fd) && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
    error = errno;
  }
  ::close(fd);
  if (!written) ThrowWriteError(what, namedPath, error);
}

// Flushes the folder's entries, so that a renamed file is there after a crash.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the data itself is already on disk
  ::close(fd);
}

// A fixed-length name for a temporary file, whatever the target is called.
std::string TemporaryName() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char name[40];
  std::snprintf(name, sizeof name, "hollowtype-%016llx.tmp", static_cast<unsigned long long>(random()));
  return name;
}

bool NamelessFilesWork() { return ::access("/proc/self/fd", X_OK) == 0; }

// O_TMPFILE is refused with one of these where the file system cannot make
// nameless files (or the kernel does not know the flag).
bool NamelessFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

struct FileReplacement::State {
  std::string what;
  fs::path target;  // its links followed
  fs::path folder;  // where the temporary file lives
  std::string namedPath;
  bool otherLinks = false;
  int fd = -1;
  fs::path named;  // the temporary file's name; empty for a nameless one
  RegisteredTemporaryFile registration;
  std::string buffer;
  std::uint64_t size = 0;

  [[noreturn]] void Fail(int error) {
    Abandon();
    ThrowWriteError(what, namedPath, error);
  }
  void Abandon() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!named.empty()) ::unlink(named.c_str());
    named.clear();
    registration.Release();
  }
  void Drain() {
    if (fd < 0) ThrowWriteError(what, namedPath, EBADF);
    if (!WriteAll(fd, buffer)) Fail(errno);
    buffer.clear();
  }

  void OpenTemporary(TemporaryFile kind, bool targetExists) {
    // Readable by the owner alone while the contents of an existing file
    // (which may be private) are on their way; a new file gets its final mode.
    const mode_t mode = targetExists ? 0600 : 0666;
    if (kind == TemporaryFile::kNamelessWherePossible && NamelessFilesWork()) {
      fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
      if (fd >= 0) return;
      if (!NamelessFilesUnsupported(errno)) ThrowWriteError(what, namedPath, errno);
    }
    OpenNamed(mode);
  }
  void OpenNamed(mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = folder / TemporaryName();
      // Held until the name is registered: no signal finds the file unknown.
      HeldSignals held;
      fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        named = candidate;
        registration.Arm(named);
        return;
      }
      if (errno != EEXIST) ThrowWriteError(what, namedPath, errno);
    }
    ThrowWriteError(what, namedPath, EEXIST);
  }

  // The replaced file's owner, group and mode go to the new one.
  void TakeOverOwnerAndMode(const struct stat& existing) {
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      // Only root may give a file away; a member of the group may keep it.
      if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
    if (::fchmod(fd, existing.st_mode & 07777) != 0) Fail(errno);
  }

  // Gives the nameless file a name beside the target and renames it over the
  // target; the signals are held by the caller.
  void LinkNamelessFile() {
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = folder / TemporaryName();
      if (::linkat(AT_FDCWD, procPath, AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        named = candidate;
        return;
      }
      if (errno != EEXIST) Fail(errno);
    }
    Fail(EEXIST);
  }

  void PutInPlace() {
    HeldSignals held;
    if (named.empty()) LinkNamelessFile();
    if (::rename(named.c_str(), target.c_str()) != 0) Fail(errno);
    named.clear();
    registration.Release();
  }
};

FileReplacement::FileReplacement(const fs::path& target, std::string_view what, TemporaryFile temporary)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.what = what;
  s.namedPath = Quoted(target);
  if (target.empty()) ThrowWriteError(what, s.namedPath, ENOENT);
  const std::optional<fs::path> resolved = FollowLinks(target);
  if (!resolved) ThrowWriteError(what, s.namedPath, errno);
  s.target = *resolved;
  s.folder = FolderOf(s.target);
  s.namedPath = NamedPath(target, s.target);
  const std::optional<struct stat> existing = ExistingRegularFile(s.target, what, s.namedPath);
  s.otherLinks = existing && existing->st_nlink > 1;
  InstallTemporaryFileCleanup();
  s.OpenTemporary(temporary, existing.has_value());
  s.buffer.reserve(kWriteBufferSize);
}

FileReplacement::~FileReplacement() { state_->Abandon(); }

void FileReplacement::Write(std::string_view bytes) {
  State& s = *state_;
  s.size += bytes.size();
  if (s.buffer.size() + bytes.size() > kWriteBufferSize) {
    s.Drain();
    if (bytes.size() >= kWriteBufferSize) {
      if (!WriteAll(s.fd, bytes)) s.Fail(errno);
      return;
    }
  }
  s.buffer.append(bytes);
}

void FileReplacement::Commit() {
  State& s = *state_;
  s.Drain();
  if (::fsync(s.fd) != 0) s.Fail(errno);
  try {
    // Looked at again: what is at the path now is what gets replaced.
    const std::optional<struct stat> existing = ExistingRegularFile(s.target, s.what, s.namedPath);
    if (existing && existing->st_nlink > 1) {
      const int from = s.fd;
      OverwriteInPlace(s.target, s.what, s.namedPath, s.size, [&](int to) { return CopyContents(from, to, s.size); });
      s.Abandon();
      return;
    }
    if (existing) s.TakeOverOwnerAndMode(*existing);
  } catch (const FileWriteError&) {
    s.Abandon();  // nothing of ours stays behind when the target is kept
    throw;
  }
  s.PutInPlace();
  const int fd = s.fd;
  s.fd = -1;
  if (::close(fd) != 0) ThrowWriteError(s.what, s.namedPath, errno);
  SyncFolder(s.folder);
}

const fs::path& FileReplacement::Target() const { return state_->target; }

bool FileReplacement::TargetHasOtherLinks() const { return state_->otherLinks; }

void ReplaceFileContents(const fs::path& target, std::string_view bytes, std::string_view what) {
  FileReplacement file(target, what);
  file.Write(bytes);
  file.Commit();
}

bool CanReplaceFile(const fs::path& target) {
  const std::optional<fs::path> resolved = FollowLinks(target);
  if (!resolved) return false;
  return ::faccessat(AT_FDCWD, FolderOf(*resolved).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void OverwriteFileContents(const fs::path& target, std::string_view bytes, std::string_view what) {
  const std::optional<fs::path> resolved = FollowLinks(target);
  if (!resolved) ThrowWriteError(what, Quoted(target), errno);
  OverwriteInPlace(*resolved, what, NamedPath(target, *resolved), bytes.size(),
                   [&](int to) { return PWriteAll(to, bytes.data(), bytes.size(), 0); });
}

}  // namespace hollowtype
