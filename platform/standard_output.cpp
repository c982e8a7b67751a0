/*
 * Writes all the bytes to standard output, repeating the system call for whatever a partial write
 * left over and after a signal interrupts it.
 */
#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/messages.h"

namespace hollowtype {

void StandardOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in; retrying could loop forever.
      const int error = written == 0 ? EIO : errno;
      throw FileWriteError(Format(Tr("標準出力に書き込めません: {1}"), {std::strerror(error)}));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace hollowtype
