/*
 * Reads a descriptor to its end in 64 KiB pieces, adding to what the string already holds.
 */
#include "files/file_reading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hollowtype {

bool ReadAll(int fd, std::string& bytes) {
  struct stat status {};
  // The size only sets the allocation; the loop still runs until read returns 0.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace hollowtype
