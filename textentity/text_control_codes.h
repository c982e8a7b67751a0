#pragma once

#include <string>
#include <string_view>

namespace hollowtype {

// The characters a CAD program shows for the contents of a TEXT entity, whose
// control codes stand for characters that keyboards lack: %%d °, %%p ±, %%c Ø
// (the diameter sign as Latin fonts have it), %%% %, and %%nnn the character
// of decimal code nnn (nothing for a control character: %%010 breaks no
// line). The underline, overline and strike-through switches
// (%%u, %%o, %%k) draw lines, not characters, and are left out. Any other %%
// sequence stays as it is written. UTF-8 in and out.
std::string DisplayedText(std::string_view contents);

}  // namespace hollowtype
