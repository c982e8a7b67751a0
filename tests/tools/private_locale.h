#pragma once

#include <string>

namespace hollowtype::test {

// Compiles the locale `name` (e.g. "de_DE.UTF-8" from source "de_DE" and
// charmap "UTF-8") into a folder of the build tree, points glibc at it with
// LOCPATH and makes it the environment's locale (LC_ALL). Returns false when
// localedef is not available. Does not call setlocale: callers that need the
// C library's own locale switched call setlocale(LC_ALL, "") themselves.
bool UsePrivateLocale(const std::string& source, const std::string& charmap);

// Makes a German locale the C library's own (setlocale), as a program that
// follows the user's locale runs, and checks that printf really writes a
// decimal comma under it. False when either fails: a test of the period
// would then prove nothing.
bool UseDecimalCommaLocale();

// Sets LC_ALL back to C.UTF-8 and the C library's locale to "C".
void RestoreDefaultLocale();

}  // namespace hollowtype::test
