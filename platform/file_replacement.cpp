/*
 * Replaces a file by writing a temporary sibling and renaming it over the target. Small writes
 * gather in a buffer that is drained to the temporary file when full and once more on commit. All
 * state sits in one struct, whose descriptor and temporary path tell what is still left to clean
 * up. Failures after opening remove the temporary file before they throw.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace hollowtype {
namespace {

// Bytes gathered before they go to the file: few system calls, bounded memory.
constexpr std::size_t kWriteBufferSize = std::size_t{1} << 20;

[[noreturn]] void ThrowWriteError(std::string_view what, const std::filesystem::path& path, int error) {
  throw FileWriteError(std::string(what) + "「" + path.string() + "」を書き込めません: " + std::strerror(error));
}

// Opens a new file beside `target` that no other file uses.
int CreateSiblingFile(const std::filesystem::path& target, std::filesystem::path& created) {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = target;
    created += ".tmp" + std::to_string(seed() % 1000000);
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses a name already taken, and only that error is worth another random name;
    // others end the search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes`; false with errno set when the system refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;  // no progress: never loop on it
      return false;
    }
    // The system may accept only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

struct FileReplacement::State {
  std::filesystem::path target;
  std::string what;
  std::filesystem::path temporary;
  int fd = -1;
  std::string buffer;

  // The error comes in by value because the close and unlink in Abandon may overwrite errno.
  [[noreturn]] void Fail(int error) {
    Abandon();
    ThrowWriteError(what, target, error);
  }
  // Can run again after a failure or a commit: the reset descriptor and path leave it nothing to
  // do.
  void Abandon() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
  }
  void Drain() {
    if (fd < 0) ThrowWriteError(what, target, EBADF);
    if (!WriteAll(fd, buffer)) Fail(errno);
    buffer.clear();
  }
};

FileReplacement::FileReplacement(const std::filesystem::path& target, std::string_view what)
    : state_(std::make_unique<State>()) {
  state_->target = target;
  state_->what = what;
  state_->fd = CreateSiblingFile(target, state_->temporary);
  if (state_->fd < 0) {
    const int error = errno;
    state_->temporary.clear();
    ThrowWriteError(what, target, error);
  }
  state_->buffer.reserve(kWriteBufferSize);
}

FileReplacement::~FileReplacement() { state_->Abandon(); }

void FileReplacement::Write(std::string_view bytes) {
  // The buffer is drained first so that bytes keep their order. With 1,000,000 bytes held, 100,000
  // more exceed 1,048,576: the old ones are written and the new ones buffered, while a piece of 2
  // MiB skips the buffer.
  if (state_->buffer.size() + bytes.size() > kWriteBufferSize) {
    state_->Drain();
    if (bytes.size() >= kWriteBufferSize) {
      if (!WriteAll(state_->fd, bytes)) state_->Fail(errno);
      return;
    }
  }
  state_->buffer.append(bytes);
}

void FileReplacement::Commit() {
  State& s = *state_;
  s.Drain();
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(s.fd) != 0) s.Fail(errno);
  const int fd = s.fd;
  // The descriptor is given up before close, so that a failure there does not make Abandon close
  // it a second time.
  s.fd = -1;
  if (::close(fd) != 0 || ::rename(s.temporary.c_str(), s.target.c_str()) != 0) s.Fail(errno);
  s.temporary.clear();
}

const std::filesystem::path& FileReplacement::Target() const { return state_->target; }

void ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, std::string_view what) {
  FileReplacement file(target, what);
  file.Write(bytes);
  file.Commit();
}

}  // namespace hollowtype
