#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"
#include "text/program_error.h"

namespace hollowtype {

// A profile file could not be written (missing or read-only folder, a folder
// or a device in the file's place, a full disk, ...). The message names the
// file and the reason in Japanese.
using ProfileWriteError = FileWriteError;

// A profile file exists but could not be read. The message names the file and
// the reason in Japanese.
class ProfileReadError : public ProgramError {
 public:
  explicit ProfileReadError(const std::string& message) : ProgramError(ErrorKind::kIo, message) {}
};

// A profile (INI) file as the Windows private profile functions read and write
// it: "[section]" lines followed by "key=value" lines. The file is read once
// into the document, read and changed in memory, and written back once.
//
// - Section and key names are matched without regard to ASCII case, and blanks
//   around them are ignored. The first matching section and, inside it, the
//   first matching key count.
// - Names and values are UTF-8 here; in the file they are in the machine's
//   ANSI code page (text/ansi_code_page.h). A character the code page
//   cannot hold is written as its replacement character.
// - CR LF, LF and a lone CR all end a line. Lines that are not changed stay
//   byte for byte as they were, line breaks included; new lines take the line
//   break of the file's first line (CR LF in a new file).
// - A UTF-8 byte-order mark at the head of the file is not part of the first
//   line and is written back.
// - Writing the same values again gives the same bytes.
class ProfileDocument {
 public:
  // An empty document: a file that does not exist yet.
  ProfileDocument() = default;

  // The document of the file's bytes.
  static ProfileDocument Parse(std::string_view bytes);

  // Reads the whole file once. A missing file gives an empty document; a file
  // that exists but cannot be read (no permission, a folder or a device in its
  // place) throws ProfileReadError.
  static ProfileDocument Load(const std::filesystem::path& file);

  // The value of `key` in `section`, or `defaultValue` when the section or the
  // key is missing. Blanks around the value are dropped and one pair of
  // matching quotes (" or ') around it is removed. Like a read into a buffer of
  // `bufferSize` UTF-16 characters, at most bufferSize - 1 of them are
  // returned; a buffer size of 0 returns an empty text.
  std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue,
                  std::size_t bufferSize) const;

  // Sets `key`=`value` in `section`: in place when the key exists, after the
  // last entry of the section when it does not, and as a new section at the
  // end when the section is missing. A value that reading would change (blanks
  // at either end, enclosing quotes) is written in double quotes so that Get
  // gives it back unchanged. Line breaks in a value become spaces: they would
  // otherwise start new lines of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The bytes of the file.
  std::string Bytes() const;

  // Writes the document to `file` once. Where the file's folder is writable,
  // the file is replaced as a whole (FileReplacement: its mode and links are
  // kept, and a failure leaves the old file); where it is not, an existing
  // file is overwritten in place, after its new size has been reserved. A file
  // that exists but may not be written is left alone. Throws ProfileWriteError.
  void Save(const std::filesystem::path& file) const;

 private:
  // One line of the file without its line break, and the line break it had
  // ("\r\n", "\n", "\r", or nothing for a last line without one).
  struct Line {
    std::string text;
    std::string_view lineBreak;
  };
  // The first section named `section`: its line and the line after its last
  // entry; and the line of `key` in it, if any.
  struct Place {
    std::size_t section = 0;
    std::size_t endOfEntries = 0;
    std::size_t key = 0;
    bool sectionFound = false;
    bool keyFound = false;
  };
  Place Find(std::string_view ansiSection, std::string_view ansiKey) const;
  std::string_view NewLineBreak() const;

  bool byteOrderMark_ = false;
  std::vector<Line> lines_;
};

}  // namespace hollowtype
