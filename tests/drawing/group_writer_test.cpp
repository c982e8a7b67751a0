#include "drawing/group_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drawing/string_sink.h"

namespace hollowtype {
namespace {

constexpr GroupDef kCode(int code) { return {"test", code, ""}; }

struct LayoutCase {
  const char* name;
  int code;
  long long integer;
  std::string expected;  // with line ends "|"
};

std::string Shown(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = '|';
  }
  return text;
}

// Codes stand right-justified in three places, integers in six, whatever
// their sign or width; wider ones as they are.
TEST(GroupWriter, LaysOutCodesAndIntegersAsDxfFilesDo) {
  const LayoutCase cases[] = {
      {"one digit", 0, 1, "  0|     1|"},           {"two digits", 70, -3, " 70|    -3|"},
      {"three digits", 370, 123456, "370|123456|"}, {"four digits", 1071, 1234567, "1071|1234567|"},
      {"negative code", -1, 0, " -1|     0|"},
  };
  for (const LayoutCase& c : cases) {
    std::string text;
    StringSink sink(text);
    GroupWriter out(sink, "\n");
    out.Integer(kCode(c.code), c.integer);
    out.Flush();
    EXPECT_EQ(Shown(text), c.expected) << c.name;
  }
}

// The line end is the one given, after both lines of every group.
TEST(GroupWriter, EndsEveryLineAsAsked) {
  std::string text;
  StringSink sink(text);
  GroupWriter out(sink, "\r\n");
  out.Text(kCode(8), "LAYER");
  out.Formatted(kCode(10), 8, [](char* at) { return std::copy_n("1.5", 3, at); });
  out.Flush();
  EXPECT_EQ(text, "  8\r\nLAYER\r\n 10\r\n1.5\r\n");
}

// A value longer than the writer's buffer, among short ones, comes out
// whole and in its place; nothing reaches the sink before Flush but whole
// buffers.
TEST(GroupWriter, PassesValuesLongerThanItsBufferThroughInOrder) {
  const std::string along(40000, 'x');
  std::string text;
  StringSink sink(text);
  GroupWriter out(sink, "\n");
  out.Text(kCode(1), "before");
  out.Text(kCode(1), along);
  out.Text(kCode(1), "after");
  out.Flush();
  EXPECT_EQ(text, "  1\nbefore\n  1\n" + along + "\n  1\nafter\n");
}

}  // namespace
}  // namespace hollowtype
