#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hollowtype {

class ByteSink;

// Binary DXF: the same groups as ASCII DXF, each a group code (one byte in
// R12 and before, with 255 and two more bytes for codes from 255 on; two
// bytes from R13 on) and a value stored by its type: strings ended by a NUL,
// reals as 8-byte doubles, integers of 2, 4 or 8 bytes, booleans of one,
// binary data as a length byte and the bytes; all little-endian. The file
// starts with a sentinel and ends with the group 0 EOF.
//
// A drawing keeps its binary groups as it read them: it reads them in their
// ASCII form, and writes back the bytes of every group no edit touched; new
// groups (written in ASCII form by the edits) are stored as binary groups.

inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1A\0", 22};

bool IsBinaryDxf(std::string_view bytes);

// How the group codes of a binary DXF file are stored.
enum class BinaryCodes { kOneByte, kTwoBytes };

// A binary DXF file read as ASCII DXF.
struct BinaryScan {
  BinaryCodes codes = BinaryCodes::kTwoBytes;
  std::string text;                   // the groups in ASCII form, LF line ends
  std::vector<std::string_view> raw;  // each group's bytes in the file, in order
  std::string_view tail;              // the bytes after the end-of-file group
};

// Reads the groups of a binary DXF file (`bytes` starts with the sentinel),
// up to and with the end-of-file group. Throws DrawingFormatError naming the
// byte offset for a group cut off, a string that holds a line break (it has
// no ASCII form) and a file without end-of-file group.
BinaryScan ScanBinaryDxf(std::string_view bytes);

// Appends the group of ASCII form `code`, `value` (its value line without
// line end) in binary form. Throws DrawingEditError for a value that is no
// number of the kind its code stores.
void AppendBinaryGroup(int code, std::string_view value, BinaryCodes codes, std::string& out);

}  // namespace hollowtype
