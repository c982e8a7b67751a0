#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hollowtype {

// A profile file could not be written (missing or read-only folder, a folder
// in the file's place, a full disk, ...). The message names the file and the
// reason in Japanese.
class ProfileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Profile (INI) files as the Windows private profile functions read and write
// them: "[section]" lines followed by "key=value" lines.
//
// - Section and key names are matched without regard to ASCII case, and blanks
//   around them are ignored. The first matching section and, inside it, the
//   first matching key count.
// - Names and values are UTF-8 here; in the file they are in the machine's
//   ANSI code page (platform/ansi_code_page.h). A character the code page
//   cannot hold is written as its replacement character.
// - Lines that are not touched by a write stay byte for byte as they were.

// The value of `key` in `section`, or `defaultValue` when the file, the
// section or the key is missing. Blanks around the value are dropped and one
// pair of matching quotes (" or ') around it is removed. Like a read into a
// buffer of `bufferSize` UTF-16 characters, at most bufferSize - 1 of them are
// returned; a buffer size of 0 returns an empty text.
std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize, const std::filesystem::path& file);

// Writes `key`=`value` into `section`: in place when the key exists, after the
// last entry of the section when it does not, and as a new section at the end
// of the file when the section is missing; a missing file is created. A value
// that reading would change (blanks at either end, enclosing quotes) is
// written in double quotes so that ReadProfileString gives it back unchanged.
// Line breaks in a value become spaces: they would otherwise start new lines
// of the file. Throws ProfileWriteError when the file cannot be read or
// written.
void WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file);

}  // namespace hollowtype
