#include "files/file_name_claim.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_replacement.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// More runs at once than anyone makes by hand.
constexpr int kNames = 100;

// NAME.EXT for the first claim, NAME-2.EXT for the second, …
fs::path NameFor(const fs::path& usual, int index) {
  if (index == 0) return usual;
  fs::path name = usual.parent_path() / usual.stem();
  name += "-" + std::to_string(index + 1);
  name += usual.extension();
  return name;
}

fs::path LockFileFor(const fs::path& usual) {
  return usual.parent_path() / ("." + usual.filename().string() + ".lock");
}

// Takes the lock of byte `index` of the lock file, without waiting. The lock
// belongs to this open file (not to the process), so claims in one process
// exclude each other too.
bool Lock(int fd, int index) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = index;
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

FileNameClaim::~FileNameClaim() {
  if (lockFd_ >= 0) ::close(lockFd_);  // gives up the claim
}

const fs::path& FileNameClaim::Claim(const fs::path& usual) {
  if (!path_.empty()) return path_;
  const fs::path lockFile = LockFileFor(usual);
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return path_ = usual;
  for (int index = 0; index < kNames; ++index) {
    if (!Lock(fd, index)) continue;
    lockFd_ = fd;
    return path_ = NameFor(usual, index);
  }
  ::close(fd);
  throw FileWriteError(
      Format(Tr("「{1}」とその代わりの名前 ({2} 個) は、同時に動いているほかの実行がすべて使っています。"),
             {usual.string(), std::to_string(kNames)}));
}

}  // namespace hollowtype
