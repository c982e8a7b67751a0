#include "unicode/utf16.h"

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

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

// Text from files and arguments: each byte of a sequence that is not UTF-8
// becomes U+FFFD, and never another character.
TEST_P(Utf8Decoding, GivesTheCharactersOrReplacements) { EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decoding,
                         ::testing::Values(DecodeCase{"Kanji", "袋文字", u"袋文字"},
                                           DecodeCase{"BeyondThePlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                           DecodeCase{"NoSuchLeadByte", "A\xF8\x80\x80", u"A\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"LeadByteFF", "\xFF\xBF", u"\uFFFD\uFFFD"},
                                           DecodeCase{"Overlong", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           DecodeCase{"CutShort", "\xE8\xA2", u"\uFFFD\uFFFD"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct EncodeCase {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class Utf16Encoding : public ::testing::TestWithParam<EncodeCase> {};

// A surrogate pair is one character; a surrogate without its partner is none
// and becomes U+FFFD.
TEST_P(Utf16Encoding, GivesTheCharactersOrReplacements) { EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Table, Utf16Encoding,
    ::testing::Values(EncodeCase{"Kanji", u"袋文字", "袋文字"}, EncodeCase{"Pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                      EncodeCase{"LoneHigh", std::u16string{0xD83D, u'A'},
                                 "\xEF\xBF\xBD"
                                 "A"},
                      EncodeCase{"HighAtTheEnd", std::u16string{u'A', 0xD83D}, "A\xEF\xBF\xBD"},
                      EncodeCase{"LoneLow", std::u16string{0xDE00}, "\xEF\xBF\xBD"},
                      EncodeCase{"PairReversed", std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The boxes count characters by CharacterAt: a pair is one of two units, a
// lone surrogate one of its own.
TEST(Utf16Characters, PairsAreOneCharacterLoneSurrogatesStandForThemselves) {
  const std::u16string text{u'A', 0xD83D, 0xDE00, 0xD83D, u'B'};
  EXPECT_EQ(CharacterAt(text, 0).code, U'A');
  EXPECT_EQ(CharacterAt(text, 1).code, 0x1F600u);
  EXPECT_EQ(CharacterAt(text, 1).units, 2u);
  EXPECT_EQ(CharacterAt(text, 2).code, 0xDE00u);
  EXPECT_EQ(CharacterAt(text, 3).code, 0xD83Du);
  EXPECT_EQ(CharacterAt(text, 3).units, 1u);
}

struct LimitCase {
  const char* name;
  std::u16string text;
  std::size_t codeUnitLimit;
  std::u32string characters;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class Utf16Limit : public ::testing::TestWithParam<LimitCase> {};

// The window draws what begins within its 255 units: a pair the limit cuts is
// drawn whole, never as half a character.
TEST_P(Utf16Limit, TakesTheCharactersThatBeginBeforeTheLimit) {
  EXPECT_EQ(CharactersBefore(GetParam().text, GetParam().codeUnitLimit), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf16Limit,
                         ::testing::Values(LimitCase{"All", u"AB", 255, U"AB"}, LimitCase{"Cut", u"ABC", 2, U"AB"},
                                           LimitCase{"None", u"AB", 0, U""},
                                           LimitCase{"PairCutByTheLimit", u"A\U0001F600B", 2, U"A\U0001F600"},
                                           LimitCase{"PairAfterTheLimit", u"A\U0001F600B", 1, U"A"},
                                           LimitCase{"LoneSurrogate", std::u16string{u'A', 0xD83D, u'B'}, 3,
                                                     std::u32string{U'A', 0xD83D, U'B'}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace hollowtype
