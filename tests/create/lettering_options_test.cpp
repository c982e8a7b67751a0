// The table of lettering options: how its rows read the texts given, and the
// lines of --help they make.
#include "create/lettering_options.h"

#include <gtest/gtest.h>

#include <set>

#include "create/number_parsing.h"
#include "hatch/hatch_family.h"

namespace hollowtype {
namespace {

// Settings keys go into their own set, and only when non-empty, so that rows without a key do not
// count as duplicates of each other.
TEST(LetteringOptionTable, EveryRowIsFoundByItsNameAndNamesAreUnique) {
  std::set<std::string_view> names, keys;
  for (const LetteringOption& option : LetteringOptionTable()) {
    EXPECT_TRUE(names.insert(option.name).second) << option.name;
    if (!option.settingsKey.empty()) {
      EXPECT_TRUE(keys.insert(option.settingsKey).second) << option.settingsKey;
    }
    // This compares addresses, not contents: the lookup has to hand back the table's own row, and
    // a copy would fail.
    EXPECT_EQ(FindLetteringOption(option.name), &option);
    EXPECT_NE(option.read, nullptr) << option.name;
    // A row the dialog shows is kept in the settings file.
    if (option.dialogSection != DialogSection::kNone) {
      EXPECT_FALSE(option.settingsKey.empty()) << option.name;
    }
    // Its default reads without an error.
    EXPECT_NO_THROW(ReadLetteringOptions({{std::string(option.name), std::string(option.defaultText)}})) << option.name;
  }
  // A name without a row gives null. Since --height-of is an option, a lookup that matched by
  // prefix would be caught here.
  EXPECT_EQ(FindLetteringOption("--height"), nullptr);
}

TEST(ReadLetteringOptions, NothingGivenIsTheDefaultChoices) {
  const LetteringChoices read = ReadLetteringOptions({});
  const LetteringChoices defaults;
  EXPECT_EQ(read.divisions, defaults.divisions);
  // The pitch is an optional whose empty state means that nothing is hatched, so it is tested for
  // absence and not against a number.
  EXPECT_FALSE(read.hatchPitch);
  EXPECT_EQ(read.typesetting, defaults.typesetting);
  EXPECT_EQ(read.shape, defaults.shape);
}

// Hatching is on with --hatch or --no-outline, at the pitch given or the
// default; a pitch alone is read and checked, but hatches nothing.
TEST(ReadLetteringOptions, HatchingNeedsItsSwitchAndThePitchIsCheckedWhenGiven) {
  // The pitch is the one expected in the choices; nullopt stands for no hatching.
  struct Case {
    OptionTexts given;
    std::optional<double> pitch;
  };
  // A switch counts by its value, not by being present: "0" for --hatch leaves the pitch unset
  // even with 0.5 given. The fourth case keeps its minus sign, as a negative pitch is accepted
  // unless the caller asks for positivePitch.
  const Case cases[] = {
      {{{"--pitch", "0.5"}}, std::nullopt},
      {{{"--hatch", "1"}}, HatchInput{}.pitch},
      {{{"--hatch", "1"}, {"--pitch", "0.5"}}, 0.5},
      {{{"--no-outline", "1"}, {"--pitch", "-0.5"}}, -0.5},
      {{{"--hatch", "0"}, {"--pitch", "0.5"}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLetteringOptions(c.given).hatchPitch, c.pitch);
  EXPECT_TRUE(ReadLetteringOptions({{"--no-outline", "1"}}).noOutline);
  // The lettering command checks a pitch given as if it hatched.
  EXPECT_EQ(ReadLetteringOptions({{"--pitch", "0.5"}}, {.pitchHatches = true}).hatchPitch, 0.5);
  // Neither call hatches, yet both pitches are refused. Zero raises the hatch's own error under
  // the ordinary rules, while -1 fails the range check that positivePitch switches on.
  EXPECT_THROW(ReadLetteringOptions({{"--pitch", "0"}}), HatchParameterError);
  EXPECT_THROW(ReadLetteringOptions({{"--pitch", "-1"}}, {.positivePitch = true}), OutOfRangeError);
}

TEST(ReadLetteringOptions, EmptyTextsKeepTheDefaultOrAreRefusedAsTheRowSays) {
  // The letter spacing is a single blank and not an empty string: a text of spaces alone counts as
  // empty too.
  const LetteringChoices empty = ReadLetteringOptions({{"--divisions", ""},
                                                       {"--tolerance", ""},
                                                       {"--offset", ""},
                                                       {"--letter-spacing", " "},
                                                       {"--line-spacing", ""},
                                                       {"--height-of", ""},
                                                       {"--hatch-angle", ""}});
  EXPECT_EQ(empty.divisions, LetteringChoices{}.divisions);
  EXPECT_EQ(empty.shape, ShapeOptions{});
  EXPECT_EQ(empty.typesetting, TypesettingOptions{});
  EXPECT_EQ(empty.hatchAngleDegrees, 0);
  // The older command gives an empty box no default.
  EXPECT_THROW(ReadLetteringOptions({{"--divisions", ""}}, {.emptyTakesDefault = false}), InvalidNumberError);
  // The pitch differs from the rows above: even under the rules where empty texts take defaults,
  // an empty pitch is an error.
  EXPECT_THROW(ReadLetteringOptions({{"--pitch", ""}}), InvalidNumberError);
}

TEST(ReadLetteringOptions, ValuesOutsideTheirRangeAreRefused) {
  // The divisions are tried below and above their range, and with a fraction, since they are a
  // whole number. A tolerance can be a readable number and still be refused, as 1e-7 is, and a
  // comma does not serve as the decimal point.
  const std::pair<const char*, const char*> refused[] = {
      {"--divisions", "0"},    {"--divisions", "101"},    {"--divisions", "2.5"}, {"--tolerance", "1e-7"},
      {"--line-spacing", "0"}, {"--letter-spacing", "x"}, {"--offset", "1,5"},
  };
  for (const auto& [name, text] : refused) {
    // The rows may refuse with different exception types, so any exception will do here; the name
    // and text in the message tell which pair was accepted.
    EXPECT_ANY_THROW(ReadLetteringOptions({{name, text}})) << name << " " << text;
  }
  // The reference height is taken from a single character, so two are refused. This stands outside
  // the loop because its exception type matters.
  EXPECT_THROW(ReadLetteringOptions({{"--height-of", "AB"}}), ReferenceCharacterError);
}

TEST(ReadLetteringOptions, EveryRowSetsItsPartOfTheChoices) {
  // The texts reach the choices as numbers, switches, an alignment and a character. The blanks
  // around 国 are dropped before the character is taken.
  const LetteringChoices c = ReadLetteringOptions({{"--divisions", "7"},
                                                   {"--kerning", "1"},
                                                   {"--letter-spacing", "0.5"},
                                                   {"--line-spacing", "2"},
                                                   {"--align", "right"},
                                                   {"--vertical", "1"},
                                                   {"--height-of", " 国 "},
                                                   {"--tolerance", "0.02"},
                                                   {"--arcs", "1"},
                                                   {"--merge", "1"},
                                                   {"--offset", "-0.1"},
                                                   {"--hatch-angle", "30"},
                                                   {"--cross-hatch", "1"}});
  EXPECT_EQ(c.divisions, 7);
  // The values are matched to fields by position: kerning, letter spacing, line spacing,
  // alignment, vertical, reference height. Reordering the struct's fields means reordering them
  // here.
  const TypesettingOptions typesetting{
      true, 0.5, 2.0, LineAlignment::kRight, true, ReferenceHeight{ReferenceHeight::Kind::kCharacter, U'国'}};
  EXPECT_EQ(c.typesetting, typesetting);
  // By position again: tolerance, arcs, merge, offset. The offset may be negative, unlike the
  // divisions and the line spacing, which are refused at 0.
  EXPECT_EQ(c.shape, (ShapeOptions{0.02, true, true, -0.1}));
  EXPECT_EQ(c.hatchAngleDegrees, 30);
  EXPECT_TRUE(c.crossHatch);
  // A switch given as off, and an alignment no row knows, keep the defaults.
  const LetteringChoices off = ReadLetteringOptions({{"--kerning", "0"}, {"--align", "diagonal"}});
  EXPECT_EQ(off.typesetting, TypesettingOptions{});
}

TEST(LetteringOptionHelp, PutsEachRowsTextFromTheHelpColumn) {
  const std::string cutting = LetteringOptionHelp(HelpSection::kCutting);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the section begins with this text. The option takes 15 characters with its indent, and 9
  // blanks bring the help text to column 24.
  EXPECT_EQ(cutting.rfind("\n切断・加工向けの輪郭とハッチング:\n  --tolerance T         曲線を", 0), 0u) << cutting;
  // Later lines of a row's text are indented to the same column 24.
  EXPECT_NE(cutting.find("\n                        直線に分けます"), std::string::npos) << cutting;
  EXPECT_NE(cutting.find("\n  --cross-hatch         DEG + 90° のハッチング線も引きます\n"), std::string::npos);
  // An option as wide as the column puts its text on the next line.
  const std::string typesetting = LetteringOptionHelp(HelpSection::kTypesetting);
  // With its indent this option is 27 characters long, past column 24, so no room is left for text
  // beside it.
  EXPECT_NE(typesetting.find("\n  --align left|center|right\n                        各行の"), std::string::npos)
      << typesetting;
  // A section lists its own rows only; --tolerance belongs to the cutting section.
  EXPECT_EQ(typesetting.find("--tolerance"), std::string::npos);
}

}  // namespace
}  // namespace hollowtype
