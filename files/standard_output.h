#pragma once

#include <string_view>

#include "files/file_replacement.h"

namespace hollowtype {

// Bytes written straight to the process's standard output (a pipe, a FIFO, a
// terminal, a device), with no temporary file: what is written is gone, so a
// failed run may have written part of its output. Throws FileWriteError when
// the output refuses the bytes (a closed pipe, a full disk).
class StandardOutput final : public ByteSink {
 public:
  void Write(std::string_view bytes) override;
};

}  // namespace hollowtype
