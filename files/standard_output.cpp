#include "files/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "text/messages.h"
#include "text/system_errors.h"

namespace hollowtype {

void StandardOutput::Write(std::string_view bytes) {
  if (!WriteAll(STDOUT_FILENO, bytes)) {
    const int error = errno;  // before the message's translation can change it
    throw FileWriteError(Format(Tr("標準出力に書き込めません: {1}"), {SystemErrorText(error)}));
  }
}

}  // namespace hollowtype
