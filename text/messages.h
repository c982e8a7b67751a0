#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hollowtype {

// The program's messages are written in Japanese, the language of its window,
// and the window shows them as written. The command line shows them in the
// user's language: as written under a Japanese locale, otherwise in English,
// from the English message catalog (po/en.po, compiled by gettext's msgfmt and
// read through gettext).

// Translates `message` into the language UseUserMessageLanguage() chose;
// until then, and always in the window, returns it unchanged. Every message a
// user may see goes through Tr, so that the catalog can be checked for
// completeness.
const char* Tr(const char* message);

// Marks a message for the catalog where it is written but translated later by
// Tr (a constant passed on, say): returns it unchanged.
constexpr const char* TrMark(const char* message) { return message; }

// Fills the placeholders {1}, {2}, ... of `pattern` with `values`, in any order
// the translation puts them.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

// The language of the messages, from the environment as gettext reads it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Japanese when it names Japanese.
bool UserLanguageIsJapanese();

// Makes Tr answer in the user's language: nothing changes for Japanese; for
// any other language the English catalog is used, found beside the folder of
// the program, `programFolder` (../share/locale when installed, ../locale in
// the build tree).
void UseUserMessageLanguage(const std::filesystem::path& programFolder);

}  // namespace hollowtype
