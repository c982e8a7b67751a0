#include "files/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/messages.h"

namespace hollowtype {

void StandardOutput::Write(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, bytes)) {
    const int error = errno;  // before the message's translation can change it
    throw FileWriteError(Format(Tr("標準出力に書き込めません: {1}"), {std::strerror(error)}));
  }
}

}  // namespace hollowtype
