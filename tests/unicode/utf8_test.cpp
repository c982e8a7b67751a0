#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace hollowtype {
namespace {

struct SequenceCase {
  const char* name;
  std::string bytes;
  bool valid;
  char32_t code;  // of a valid sequence
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class Utf8Sequences : public ::testing::TestWithParam<SequenceCase> {};

// A valid sequence reads as its code point over all of its bytes; any other
// reads as one invalid byte, whatever follows it, so that each reader's rule
// (replace, refuse at the offset, pass through) sees the same bytes.
TEST_P(Utf8Sequences, ReadAsOneCharacterOrOneInvalidByte) {
  const SequenceCase& c = GetParam();
  const std::string text = c.bytes + "Z";  // what follows is never taken in
  const Utf8Character character = Utf8CharacterAt(text, 0);
  EXPECT_EQ(character.valid, c.valid);
  EXPECT_EQ(character.length, c.valid ? c.bytes.size() : 1u);
  EXPECT_EQ(character.code, c.valid ? c.code : U'\uFFFD');
  EXPECT_EQ(InvalidUtf8Offset("ab" + text), c.valid ? text.size() + 2 : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Sequences,
    ::testing::Values(
        SequenceCase{"Ascii", "A", true, U'A'}, SequenceCase{"Nul", std::string(1, '\0'), true, 0},
        SequenceCase{"Delete", "\x7F", true, 0x7F}, SequenceCase{"FirstOfTwo", "\xC2\x80", true, 0x80},
        SequenceCase{"LastOfTwo", "\xDF\xBF", true, 0x7FF}, SequenceCase{"FirstOfThree", "\xE0\xA0\x80", true, 0x800},
        SequenceCase{"Kanji", "\xE8\xA2\x8B", true, U'袋'},
        SequenceCase{"BeforeSurrogates", "\xED\x9F\xBF", true, 0xD7FF},
        SequenceCase{"AfterSurrogates", "\xEE\x80\x80", true, 0xE000},
        SequenceCase{"LastOfThree", "\xEF\xBF\xBF", true, 0xFFFF},
        SequenceCase{"FirstOfFour", "\xF0\x90\x80\x80", true, 0x10000},
        SequenceCase{"Emoji", "\xF0\x9F\x98\x80", true, 0x1F600},
        SequenceCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", true, 0x10FFFF},
        SequenceCase{"LoneContinuation", "\x80", false, 0}, SequenceCase{"OverlongLeadC0", "\xC0\x80", false, 0},
        SequenceCase{"OverlongLeadC1", "\xC1\xBF", false, 0}, SequenceCase{"OverlongThree", "\xE0\x80\xAF", false, 0},
        SequenceCase{"OverlongFour", "\xF0\x8F\xBF\xBF", false, 0},
        SequenceCase{"HighSurrogate", "\xED\xA0\x80", false, 0}, SequenceCase{"LowSurrogate", "\xED\xBF\xBF", false, 0},
        SequenceCase{"BeyondUnicode", "\xF4\x90\x80\x80", false, 0},
        SequenceCase{"LeadF5", "\xF5\x80\x80\x80", false, 0},
        SequenceCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", false, 0}, SequenceCase{"LeadFF", "\xFF", false, 0},
        SequenceCase{"TwoCutShort", "\xC3", false, 0}, SequenceCase{"ThreeCutShort", "\xE8\xA2", false, 0},
        SequenceCase{"FourCutShort", "\xF0\x9F\x98", false, 0},
        SequenceCase{"ContinuationMissing",
                     "\xE8"
                     "A"
                     "\x8B",
                     false, 0},
        SequenceCase{"LastContinuationMissing",
                     "\xF0\x9F\x98"
                     "A",
                     false, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The end of a text begins no character.
TEST(Utf8Sequences, NothingIsReadAtTheEnd) {
  EXPECT_FALSE(Utf8CharacterAt("", 0).valid);
  EXPECT_FALSE(Utf8CharacterAt("A", 1).valid);
  EXPECT_EQ(InvalidUtf8Offset(""), 0u);
}

struct EncodeCase {
  const char* name;
  char32_t code;
  std::string bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Encoding : public ::testing::TestWithParam<EncodeCase> {};

// Every character in its shortest form; what UTF-8 cannot hold as U+FFFD.
TEST_P(Utf8Encoding, WritesTheShortestFormOrTheReplacement) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(CodePointToUtf8(c.code), c.bytes);
  std::string appended = "x";
  AppendUtf8(appended, c.code);
  EXPECT_EQ(appended, "x" + c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Encoding,
    ::testing::Values(
        EncodeCase{"Nul", 0, std::string(1, '\0')}, EncodeCase{"LastOfOne", 0x7F, "\x7F"},
        EncodeCase{"FirstOfTwo", 0x80, "\xC2\x80"}, EncodeCase{"LastOfTwo", 0x7FF, "\xDF\xBF"},
        EncodeCase{"FirstOfThree", 0x800, "\xE0\xA0\x80"}, EncodeCase{"Kanji", U'袋', "\xE8\xA2\x8B"},
        EncodeCase{"LastOfThree", 0xFFFF, "\xEF\xBF\xBF"}, EncodeCase{"FirstOfFour", 0x10000, "\xF0\x90\x80\x80"},
        EncodeCase{"LastCodePoint", 0x10FFFF, "\xF4\x8F\xBF\xBF"}, EncodeCase{"HighSurrogate", 0xD800, "\xEF\xBF\xBD"},
        EncodeCase{"LowSurrogate", 0xDFFF, "\xEF\xBF\xBD"}, EncodeCase{"BeyondUnicode", 0x110000, "\xEF\xBF\xBD"},
        EncodeCase{"FarBeyondUnicode", 0xFFFFFFFF, "\xEF\xBF\xBD"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// What the encoder writes, the decoder reads back, for every character.
TEST(Utf8Encoding, EveryCharacterReadsBackAsWritten) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string bytes = CodePointToUtf8(code);
    const Utf8Character character = Utf8CharacterAt(bytes, 0);
    ASSERT_TRUE(character.valid && character.length == bytes.size() && character.code == code)
        << static_cast<std::uint32_t>(code);
  }
}

}  // namespace
}  // namespace hollowtype
