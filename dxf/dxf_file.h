#pragma once

#include <filesystem>

#include "dxf/dxf_lines.h"
#include "files/file_replacement.h"
#include "text/messages.h"

namespace hollowtype {

// The DXF file could not be written: a file error like any other.
using DxfWriteError = FileWriteError;

// What a DXF file is called in messages.
inline constexpr std::string_view kDxfFileKind = TrMark("DXFファイル");

// Writes the text of `lines` to `path` in the machine's ANSI code page, without
// a byte-order mark. The new text goes to a file beside `path` first and is
// then put in its place, so an existing file is replaced only by a complete one.
void SaveDxf(const DxfLines& lines, const std::filesystem::path& path);

}  // namespace hollowtype
