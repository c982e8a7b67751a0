#include "textentity/style_names.h"

#include <algorithm>

namespace hollowtype {
namespace {

char AsciiUpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool SameStyleName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpperLetter(x) == AsciiUpperLetter(y); });
}

}  // namespace hollowtype
