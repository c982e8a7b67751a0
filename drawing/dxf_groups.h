#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hollowtype {

// One group of an ASCII DXF file: its code line and value line exactly as
// stored, line ends included, so that writing the groups back in order gives
// the bytes that were read.
struct DxfGroup {
  std::string_view raw;
  int code = 0;
  // Identity of the group while its drawing is open: groups read from the
  // file are numbered in file order, groups added later get new numbers.
  std::uint32_t serial = 0;

  // The value line without its line end.
  std::string_view Value() const;
  // The value line with leading and trailing blanks removed (numbers, names
  // of sections and entity kinds).
  std::string_view TrimmedValue() const;
};

// The groups of a text plus what stands before the first and after the last.
struct ScannedGroups {
  std::string_view lead;         // a UTF-8 byte-order mark, or nothing
  std::vector<DxfGroup> groups;  // up to and with the end-of-file group
  std::string_view tail;         // the bytes after the end-of-file group
};

// Splits `text` into groups. Serial numbers start at `firstSerial`; the line
// numbers of error messages count from `firstLine`. Throws DrawingFormatError
// for DWG, an odd number of lines and group codes that are not
// numbers. Stops after the end-of-file group (0 EOF). Takes time linear in the size of the text.
ScannedGroups ScanGroups(std::string_view text, std::uint32_t firstSerial, std::size_t firstLine = 1);

// The groups of `text` appended to `groups`, as ScanGroups reads them (but
// without a byte-order mark or the check for other formats). Returns the
// bytes after the end-of-file group.
std::string_view AppendGroups(std::string_view text, std::uint32_t firstSerial, std::size_t firstLine,
                              std::vector<DxfGroup>& groups);

// How many groups a well-formed `text` holds: half its lines. Counting first
// lets the groups be stored without the waste of a growing vector, which
// for drawings of hundreds of megabytes is the larger part of the memory.
std::size_t CountGroups(std::string_view text);

// Removes blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace hollowtype
