#include "typesetting/text_lines.h"

#include <gtest/gtest.h>

namespace hollowtype {
namespace {

TEST(SplitLines, EveryLineEndSeparatesOneLine) {
  struct Case {
    const char* name;
    std::u32string text;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {"one line", U"ab", {U"ab"}},
      {"LF", U"ab\ncd", {U"ab", U"cd"}},
      {"CR LF is one line end", U"ab\r\ncd", {U"ab", U"cd"}},
      {"CR alone", U"ab\rcd", {U"ab", U"cd"}},
      {"LF CR is two", U"ab\n\rcd", {U"ab", U"", U"cd"}},
      {"empty lines stay", U"a\n\n\nb", {U"a", U"", U"", U"b"}},
      {"a line end at the end", U"ab\n", {U"ab", U""}},
      {"empty text", U"", {U""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::u32string_view> lines = SplitLines(c.text);
    EXPECT_EQ(std::vector<std::u32string>(lines.begin(), lines.end()), c.lines);
  }
}

}  // namespace
}  // namespace hollowtype
