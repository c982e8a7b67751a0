/*
 * Decodes UTF-8 byte strings to UTF-16 and compares the whole result, for valid text and for
 * several kinds of malformed sequences. One parameterised test runs over a table whose case names
 * also serve as test names.
 */
#include "create/utf16_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace hollowtype {
namespace {

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// Printing the name alone keeps malformed bytes out of the test output.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

// Text from files and arguments: each byte of a sequence that is not UTF-8
// becomes U+FFFD, and never another character.
TEST_P(Utf8Decoding, GivesTheCharactersOrReplacements) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// Replacements are counted per byte: the overlong E0 80 AF gives three U+FFFD, not one and not a
// slash. Names must be unique and free of blanks and punctuation, as GoogleTest builds test names
// from them.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Decoding,
                         ::testing::Values(DecodeCase{"Kanji", "袋文字", u"袋文字"},
                                           DecodeCase{"BeyondThePlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                           DecodeCase{"NoSuchLeadByte", "A\xF8\x80\x80", u"A\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"LeadByteFF", "\xFF\xBF", u"\uFFFD\uFFFD"},
                                           DecodeCase{"Overlong", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"CutShort", "\xE8\xA2", u"\uFFFD\uFFFD"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowtype
