#include "dxf/dxf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void SaveDxf(const DxfLines& lines, const std::filesystem::path& path) {
  // The file is ASCII but for a layer name; only then does it need converting.
  const std::string& text = lines.Text();
  const bool ascii = IsAscii(text);
  const std::string converted = ascii ? std::string() : Utf8ToAnsi(text);
  const std::string_view bytes = ascii ? std::string_view(text) : std::string_view(converted);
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
