#pragma once

#include <filesystem>
#include <stdexcept>

#include "dxf/dxf_lines.h"

namespace hollowtype {

// The DXF file could not be written.
class DxfWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the text of `lines` to `path` in the machine's ANSI code page, without
// a byte-order mark. The new text goes to a file beside `path` first and is
// then renamed over it, so an existing file is replaced only by a complete one.
void SaveDxf(const DxfLines& lines, const std::filesystem::path& path);

}  // namespace hollowtype
