#include "tools/private_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hollowtype::test {

bool UsePrivateLocale(const std::string& source, const std::string& charmap) {
  const std::filesystem::path folder = std::filesystem::path(HOLLOWTYPE_BINARY_DIR) / "test-locales";
  const std::string name = source + "." + charmap;
  std::filesystem::create_directories(folder);
  if (!std::filesystem::exists(folder / name)) {
    const std::string command =
        "localedef -i " + source + " -f " + charmap + " '" + (folder / name).string() + "' >/dev/null 2>&1";
    // localedef warns about some charmaps and exits 1 while still writing the locale.
    std::system(command.c_str());
    if (!std::filesystem::exists(folder / name)) return false;
  }
  setenv("LOCPATH", folder.c_str(), 1);
  setenv("LC_ALL", name.c_str(), 1);
  return true;
}

bool UseDecimalCommaLocale() {
  if (!UsePrivateLocale("de_DE", "UTF-8") || std::setlocale(LC_ALL, "") == nullptr) return false;
  char check[16];
  std::snprintf(check, sizeof check, "%.1f", 0.5);
  return std::string(check) == "0,5";
}

void RestoreDefaultLocale() {
  unsetenv("LOCPATH");
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "C");
}

}  // namespace hollowtype::test
