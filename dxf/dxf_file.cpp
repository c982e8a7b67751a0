#include "dxf/dxf_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/ansi_code_page.h"

namespace hollowtype {
namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int error) {
  throw DxfWriteError("DXFファイル「" + path.string() + "」を書き込めません: " + std::strerror(error));
}

// Opens a new file beside `target` that no other file uses.
int CreateSiblingFile(const std::filesystem::path& target, std::filesystem::path& created) {
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = target;
    created += ".tmp" + std::to_string(seed() % 1000000);
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all the buffers with as few system calls as the system allows.
bool WriteAll(int fd, std::vector<iovec> buffers) {
  std::size_t next = 0;
  while (next < buffers.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(buffers.size() - next, IOV_MAX));
    const ssize_t written = ::writev(fd, &buffers[next], count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // no progress: never loop on it
      errno = EIO;
      return false;
    }
    auto left = static_cast<std::size_t>(written);
    while (next < buffers.size() && left >= buffers[next].iov_len) left -= buffers[next++].iov_len;
    if (left > 0) {  // a partial write: go on from the middle of this buffer
      buffers[next].iov_base = static_cast<char*>(buffers[next].iov_base) + left;
      buffers[next].iov_len -= left;
    }
  }
  return true;
}

// The bytes of the file: the text itself when it is ASCII, which every code
// page reads the same (a DXF file is ASCII but for a layer name), otherwise
// the text converted to the ANSI code page, kept in `converted`.
std::vector<iovec> FileBytes(const DxfLines& lines, std::string& converted) {
  const auto chunks = lines.Chunks();
  const bool ascii = std::all_of(chunks.begin(), chunks.end(), [](const std::string& c) { return IsAscii(c); });
  if (!ascii) converted = Utf8ToAnsi(lines.Text());
  std::vector<iovec> buffers;
  auto add = [&](const std::string& bytes) {
    if (!bytes.empty()) buffers.push_back({const_cast<char*>(bytes.data()), bytes.size()});
  };
  if (ascii) {
    for (const std::string& chunk : chunks) add(chunk);
  } else {
    add(converted);
  }
  return buffers;
}

}  // namespace

void SaveDxf(const DxfLines& lines, const std::filesystem::path& path) {
  std::string converted;
  const std::vector<iovec> bytes = FileBytes(lines, converted);
  std::filesystem::path temporary;
  const int fd = CreateSiblingFile(path, temporary);
  if (fd < 0) ThrowWriteError(path, errno);
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    ThrowWriteError(path, error);
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowWriteError(path, error);
  }
}

}  // namespace hollowtype
