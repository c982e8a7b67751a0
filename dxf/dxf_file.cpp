#include "dxf/dxf_file.h"

#include <algorithm>
#include <string>

#include "text/ansi_code_page.h"

namespace hollowtype {

void SaveDxf(const DxfLines& lines, const std::filesystem::path& path) {
  FileReplacement file(path, kDxfFileKind);
  const auto chunks = lines.Chunks();
  // A DXF file is ASCII but for a layer name, and ASCII reads the same in
  // every code page: only a text with other characters needs converting.
  const bool ascii = std::all_of(chunks.begin(), chunks.end(), [](const std::string& c) { return IsAscii(c); });
  if (ascii) {
    for (const std::string& chunk : chunks) file.Write(chunk);
  } else {
    file.Write(Utf8ToAnsi(lines.Text()));
  }
  file.Commit();
}

}  // namespace hollowtype
