#pragma once

#include <string>
#include <string_view>

#include "machine/machine_profile.h"

namespace hollowtype {

// What the caller tells the machine file about the lettering, UTF-8: the
// text, the font and the options it was lettered with (as the user gave
// them). Any of them may be empty.
struct JobDescription {
  std::string text;
  std::string font;
  std::string options;
};

// `text` as it may stand inside a G-code comment: a parenthesis would end the
// comment early (the rest would run as G-code) and a line end would start a
// line of G-code, so parentheses become brackets and control characters are
// escaped as TerminalSafe escapes them ("\U+000A"); bytes that are no UTF-8
// become "\xNN".
std::string GcodeCommentSafe(std::string_view text);

// The comment lines that open a G-code file: the program, the job's text,
// font and options, and the machine profile.
std::string GcodeHeader(const JobDescription& job, MachineKind kind);

}  // namespace hollowtype
