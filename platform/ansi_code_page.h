#pragma once

#include <string>
#include <string_view>

namespace hollowtype {

// The machine's ANSI code page stands for the character set of the locale
// (LC_CTYPE as set by the environment). On almost every Linux system it is
// UTF-8, in which case text passes through unchanged.
//
// Converts UTF-8 text to the ANSI code page. A character the code page cannot
// hold becomes its replacement character ('?'); conversion never fails.
std::string Utf8ToAnsi(std::string_view utf8);

// True when `utf8` holds only ASCII, which reads the same in every code page
// this program meets and needs no conversion.
bool IsAscii(std::string_view utf8);

// Converts text in the ANSI code page to UTF-8; bytes that are not valid in it
// become U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

// The name of the ANSI code page in use (for messages and tests), e.g. "UTF-8".
std::string AnsiCodePageName();

}  // namespace hollowtype
