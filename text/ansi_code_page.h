#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/program_error.h"

namespace hollowtype {

// Text given to the program (an argument, a file) is not valid in its
// character set. The message names the byte offset.
class TextEncodingError : public ProgramError {
 public:
  explicit TextEncodingError(const std::string& message) : ProgramError(ErrorKind::kBadValue, message) {}
};

// The machine's ANSI code page stands for the character set of the locale
// (LC_CTYPE as set by the environment). On almost every Linux system it is
// UTF-8, in which case text passes through unchanged; the plain C/POSIX
// locale counts as UTF-8 too.
//
// Converts UTF-8 text to the ANSI code page. A character the code page cannot
// hold becomes its replacement character ('?'); conversion never fails.
std::string Utf8ToAnsi(std::string_view utf8);

// True when `utf8` holds only ASCII, which reads the same in every code page
// this program meets and needs no conversion.
bool IsAscii(std::string_view utf8);

// The ASCII letters in upper or lower case, other bytes unchanged: names and
// file extensions compared without regard to case, whatever the locale.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

// Converts text in the ANSI code page to UTF-8; bytes that are not valid in it
// become U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

// Text in the locale's character set (arguments of the command line) as
// UTF-8. Unlike AnsiToUtf8 nothing is replaced: text that is not valid in the
// character set throws TextEncodingError naming the offset of the first byte
// that cannot be read.
std::string DecodeLocaleText(std::string_view bytes);

// The name of the ANSI code page in use (for messages and tests), e.g. "UTF-8".
std::string AnsiCodePageName();

}  // namespace hollowtype
