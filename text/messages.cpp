#include "text/messages.h"

#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>

namespace hollowtype {
namespace {

constexpr const char* kDomain = "hollowtype";

bool translating = false;

bool NamesJapanese(const char* value) {
  return value != nullptr && value[0] == 'j' && value[1] == 'a' &&
         (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == ':' || value[2] == '@');
}

// The first of the variables that is set and not empty, as gettext takes them.
const char* MessageLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return nullptr;
}

// The compiled catalogs: installed under <prefix>/share/locale beside
// <prefix>/bin, in the build tree under build/locale beside build/cli.
std::filesystem::path CatalogFolder(const std::filesystem::path& programs) {
  for (const auto& candidate : {programs / ".." / "share" / "locale", programs / ".." / "locale"}) {
    if (std::filesystem::exists(candidate / "en" / "LC_MESSAGES" / "hollowtype.mo")) return candidate;
  }
  return "/usr/share/locale";
}

}  // namespace

const char* Tr(const char* message) { return translating ? dgettext(kDomain, message) : message; }

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern.find('}', i);
    if (pattern[i] == '{' && close != std::string_view::npos && close - i == 2 && pattern[i + 1] >= '1' &&
        static_cast<std::size_t>(pattern[i + 1] - '1') < values.size()) {
      out += values.begin()[pattern[i + 1] - '1'];
      i = close;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

bool UserLanguageIsJapanese() {
  const char* language = std::getenv("LANGUAGE");
  const char* locale = MessageLocaleName();
  // gettext reads LANGUAGE only when the locale is not the plain C one.
  if (language != nullptr && language[0] != '\0' && locale != nullptr && std::string_view(locale) != "C" &&
      std::string_view(locale) != "POSIX") {
    return NamesJapanese(language);
  }
  return NamesJapanese(locale);
}

void UseUserMessageLanguage(const std::filesystem::path& programFolder) {
  if (UserLanguageIsJapanese()) return;
  bindtextdomain(kDomain, CatalogFolder(programFolder).c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  // The English catalog is chosen by LANGUAGE, which gettext honours only
  // under a locale other than the plain C one; C.UTF-8 is always there.
  const char* current = setlocale(LC_MESSAGES, "");
  if (current == nullptr || std::string_view(current) == "C" || std::string_view(current) == "POSIX") {
    setlocale(LC_MESSAGES, "C.UTF-8");
  }
  setenv("LANGUAGE", "en", 1);
  translating = true;
}

}  // namespace hollowtype
