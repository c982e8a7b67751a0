/*
 * Runs the create command from its input boxes to the finished DXF file, with a small made-up
 * font, a scripted save dialog and a recording drawing target in place of the real ones. A test
 * fills in the input, calls Run or RunLegacy, then reads the file back or looks at what the port
 * and the target recorded. The scratch folder, session and recorders belong to the fixture, so a
 * second run within one test sees what the first one left. The last tests cover the legacy
 * command, whose scaling, blanks and defaults follow different rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hatch/hatch_generation.h"
#include "outline/create_command.h"
#include "outline/fixture_glyphs.h"
#include "outline/number_parsing.h"
#include "outline/reference_glyph.h"
#include "tools/dxf_reader.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::FixtureGlyphs;
using test::OutlineBytes;
using test::ReadDxf;
using test::ReadDxfFile;

// The dialogs of a run, answered by the test.
class ScriptedPort final : public CreateCommandPort {
 public:
  // The name is recorded before the answer is given, so an empty list of suggestions proves that
  // the dialog was never opened, not merely that it was cancelled.
  std::optional<fs::path> AskSavePath(const std::u16string& suggestedName) override {
    suggestions.push_back(suggestedName);
    return answer;
  }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void SetProgress(int position) override { progress.push_back(position); }

  // Without a value here the dialog counts as cancelled.
  std::optional<fs::path> answer;
  std::vector<std::u16string> suggestions;
  std::vector<std::u16string> messages;
  std::vector<int> progress;
};

class RecordingTarget final : public DrawingTarget {
 public:
  std::string ReadCurrentLayer() override { return layer; }
  void ProbeIntelliCad() override {}
  void InsertIntoDrawing(const fs::path& path) override { inserted.push_back(path); }
  std::string layer = "0";
  std::vector<fs::path> inserted;
};

using test::ReadFileBytes;

// Starts far below any coordinate so that a letter lying wholly under the baseline still gives its
// real top; starting from 0 would hide it.
double Top(const test::ReadEntity& e) {
  double top = -1e300;
  for (const auto& p : e.points) top = std::max(top, p.y);
  return top;
}
double Left(const test::ReadEntity& e) {
  double left = 1e300;
  for (const auto& p : e.points) left = std::min(left, p.x);
  return left;
}

// Glyphs: "A" a triangle 100 high, "B" a square, "Z" drawn but without
// advance, U+20000 outside the BMP, the two blanks with widths only.
class CreateCommandTest : public ::testing::Test {
 protected:
  // Because "A" is 100 high, a typed height of 100 means scale 1 in the standard command, and the
  // expected positions can be read straight from these outlines and advances.
  void SetUp() override {
    glyphs_.Glyph('A', OutlineBytes().Contour(0, 0).Line({{50, 100}, {100, 0}}).Bytes(), 120)
        .Glyph('B', OutlineBytes().Contour(0, 0).Line({{0, 50}, {50, 50}, {50, 0}}).Bytes(), 60)
        .Glyph('Z', OutlineBytes().Contour(0, 0).Line({{0, 10}, {10, 10}}).Bytes(), 0)
        .Glyph(0x20000, OutlineBytes().Contour(0, 0).Line({{0, 30}, {30, 30}}).Bytes(), 90)
        .Glyph(' ', {}, 50)
        .Glyph(0x3000, {}, 200);
    port_.answer = folder_ / "out.dxf";
    input_.dxfMode = true;
  }
  // The environment is built anew for each run, but input, port and session are the fixture's own.
  // The path "tool" stands for the executable, beside which drawing mode puts its file.
  void Run() {
    CreateCommandEnvironment env{glyphs_, folder_ / "tool", target_};
    RunCreateCommand(input_, env, port_, session_);
  }
  void RunLegacy() {
    CreateCommandEnvironment env{glyphs_, folder_ / "tool", target_};
    RunLegacyCreateCommand(input_, env, port_, session_);
  }
  // Reads the path that SetUp gave the dialog as its answer, so it serves only runs in DXF mode.
  ReadDxf Result() { return ReadDxfFile((folder_ / "out.dxf").string()); }
  // Known old contents let a test tell a file that was left alone from one that was emptied or
  // rewritten.
  void PutOldFile() { test::WriteFileBytes(folder_ / "out.dxf", "old"); }

  test::ScratchFolder folder_;
  FixtureGlyphs glyphs_;
  ScriptedPort port_;
  RecordingTarget target_;
  SessionState session_;
  CreateCommandInput input_;
};

// The scale is 37.5 / 100 = 0.375, which binary floating point holds exactly, so the comparison
// needs no tolerance.
TEST_F(CreateCommandTest, TopOfAStandsAtTheTypedHeight) {
  input_.text = u"A";
  input_.heightText = u"37.5";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 1u);
  EXPECT_EQ(dxf.versionVariable, "$ACADVER");
  EXPECT_EQ(Top(dxf.entities[0]), 37.5);
  EXPECT_EQ(dxf.entities[0].layer, "0");
  EXPECT_TRUE(dxf.entities[0].closed);
  EXPECT_EQ(port_.suggestions, std::vector<std::u16string>{u"A.DXF"});
  EXPECT_EQ(port_.messages, std::vector<std::u16string>{u"DXFﾌｧｲﾙを作成しました. "});
}

TEST_F(CreateCommandTest, BlankIsNotDrawnButAdvancesThePen) {
  input_.text = u"A B";
  input_.heightText = u"100";  // scale 1
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Left(dxf.entities[0]), 0.0);
  EXPECT_EQ(Left(dxf.entities[1]), 120.0 + 50.0);
}

// The "A" is 100 high, so a top at 200 means scale 2.
TEST_F(CreateCommandTest, EmptyHeightBoxLettersAsForHeight200) {
  input_.text = u"A";
  input_.heightText = u"";
  Run();
  EXPECT_EQ(Top(Result().entities[0]), 200.0);
}

struct SignCase {
  const char16_t* height;
  const char16_t* widthFactor;
  double topOfA;      // y of the apex of "A"
  double leftOfB;     // where the second letter starts
};

class CreateCommandSigns : public CreateCommandTest, public ::testing::WithParamInterface<SignCase> {};

// The apex is the point furthest from the baseline in either direction; the plain maximum of an
// upside-down "A" would be its feet at 0. When the text runs to the left, "B" starts at -120 and
// its 50-wide square reaches -170, which is its left edge.
TEST_P(CreateCommandSigns, HeightAndWidthFactorSigns) {
  input_.text = u"AB";
  input_.heightText = GetParam().height;
  input_.widthFactorText = GetParam().widthFactor;
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  const auto apex = std::max_element(dxf.entities[0].points.begin(), dxf.entities[0].points.end(),
                                     [](auto a, auto b) { return std::abs(a.y) < std::abs(b.y); });
  EXPECT_EQ(apex->y, GetParam().topOfA);
  EXPECT_EQ(Left(dxf.entities[1]), GetParam().leftOfB);
}

// With a negative height, an empty width factor acts like -1.0 and turns the text, whereas a typed
// 1.0 keeps it reading left to right.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateCommandSigns,
    ::testing::Values(SignCase{u"100", u"1.0", 100, 120},      // normal
                      SignCase{u"100", u"-1.0", 100, -170},    // mirrored, running to the left
                      SignCase{u"-100", u"1.0", -100, 120},    // upside down, reading left to right
                      SignCase{u"-100", u"", -100, -170},      // turned by 180 degrees
                      SignCase{u"-100", u"-1.0", -100, -170}));

// The progress step is 100 divided by the number of characters in whole numbers, which is 0 for
// more than 100 of them, so the bar jumps only at the end.
TEST_F(CreateCommandTest, OnlyTheFirst255CodeUnitsAreLaidOutAndProgressStaysAtZeroUntilTheEnd) {
  input_.text = std::u16string(300, u'B');
  Run();
  EXPECT_EQ(Result().entities.size(), 255u);
  // At least three entries are needed for the range that leaves out the last two to hold anything.
  ASSERT_GE(port_.progress.size(), 3u);
  EXPECT_TRUE(std::all_of(port_.progress.begin(), port_.progress.end() - 2, [](int p) { return p == 0; }));
  EXPECT_EQ(port_.progress[port_.progress.size() - 2], kProgressMaximum);
  EXPECT_EQ(port_.progress.back(), 0);
}

// Three characters give a whole-number step of 100 / 3 = 33, hence 99 and not 100 after the last
// letter.
TEST_F(CreateCommandTest, ProgressStepsByMaximumDivCount) {
  input_.text = u"AAA";
  Run();
  EXPECT_EQ(port_.progress, (std::vector<int>{33, 66, 99, 100, 100, 0}));
}

// "Z" has an advance of 0, so "B" would land on top of it; the 120 comes from "A", which is not
// even in the text.
TEST_F(CreateCommandTest, ZeroAdvanceMovesByTheWidthOfA) {
  input_.text = u"ZB";
  input_.heightText = u"100";
  Run();
  EXPECT_EQ(Left(Result().entities[1]), 120.0);
}

TEST_F(CreateCommandTest, IdeographicSpaceAdvancesByItsOwnWidth) {
  input_.text = u"A\u3000B";
  input_.heightText = u"100";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Left(dxf.entities[1]), 120.0 + 200.0);
}

// The escape takes exactly eight digits, so the "B" after it is a letter of its own. The query
// list shows that the font was asked for the whole code point, not for the two surrogate halves.
TEST_F(CreateCommandTest, SurrogatePairIsOneCharacterWithItsRealCodePoint) {
  input_.text = u"\U00020000B";
  input_.heightText = u"100";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Top(dxf.entities[0]), 30.0);
  EXPECT_EQ(Left(dxf.entities[1]), 90.0);
  EXPECT_NE(std::find(glyphs_.outlineQueries.begin(), glyphs_.outlineQueries.end(), 0x20000u),
            glyphs_.outlineQueries.end());
}

TEST_F(CreateCommandTest, PresetNameKeepsLeadingAndTrailingBlanks) {
  input_.text = u"  AB ";
  Run();
  EXPECT_EQ(port_.suggestions, std::vector<std::u16string>{u"  AB .DXF"});
}

// A tab counts as blank too. The session flag must be down afterwards, or the session would still
// look busy writing.
TEST_F(CreateCommandTest, BlankTextEndsSilently) {
  PutOldFile();
  input_.text = u"  \t ";
  Run();
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_TRUE(port_.messages.empty());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_FALSE(session_.writingDxf);
}

TEST_F(CreateCommandTest, CancelledDialogLeavesTheFileAndShowsNothing) {
  PutOldFile();
  port_.answer.reset();
  input_.text = u"A";
  Run();
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_TRUE(port_.messages.empty());
}

// Reading "1-2" only as far as its valid start would give 1; the whole box has to be a number. The
// empty suggestions show that the check comes before the dialog.
TEST_F(CreateCommandTest, InvalidNumberFailsBeforeTheDialogAndLeavesTheFile) {
  PutOldFile();
  input_.text = u"A";
  input_.widthFactorText = u"1-2";
  EXPECT_THROW(Run(), InvalidNumberError);
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
}

// The highest point of this "A" is at -10, so it offers no height above the baseline to scale
// from.
TEST_F(CreateCommandTest, FontWithoutAAboveTheBaselineIsAClearErrorAndWritesNothing) {
  FixtureGlyphs below;
  below.Glyph('A', OutlineBytes().Contour(0, -10).Line({{50, -100}, {100, -10}}).Bytes(), 100);
  PutOldFile();
  input_.text = u"A";
  CreateCommandEnvironment env{below, folder_ / "tool", target_};
  // Caught by hand because the message is checked as well: it has to name the letter at fault.
  try {
    RunCreateCommand(input_, env, port_, session_);
    FAIL() << "expected ReferenceGlyphError";
  } catch (const ReferenceGlyphError& error) {
    EXPECT_NE(std::string(error.what()).find("「A」"), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_TRUE(port_.messages.empty());
}

// The dialog is skipped, the layer comes from the target instead of being "0", and the file is
// inserted exactly once.
TEST_F(CreateCommandTest, DrawingModeWritesBesideTheExecutableOnTheCadLayerWithoutMessage) {
  input_.dxfMode = false;
  input_.text = u"A";
  target_.layer = "Lettering";
  Run();
  const fs::path beside = folder_ / "tool.dxf";
  ASSERT_TRUE(fs::exists(beside));
  EXPECT_EQ(ReadDxfFile(beside.string()).entities.at(0).layer, "Lettering");
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_TRUE(port_.messages.empty());
  EXPECT_EQ(target_.inserted, std::vector<fs::path>{beside});
}

struct HatchErrorCase {
  const char16_t* height;
  const char16_t* pitch;
};

class CreateCommandHatchErrors : public CreateCommandTest, public ::testing::WithParamInterface<HatchErrorCase> {};

// The old contents must survive, so the hatch values have to be checked before the output file is
// opened.
TEST_P(CreateCommandHatchErrors, EndTheRunBeforeAnythingIsWritten) {
  PutOldFile();
  input_.text = u"A";
  input_.hatch = true;
  input_.heightText = GetParam().height;
  input_.pitchText = GetParam().pitch;
  EXPECT_ANY_THROW(Run());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
}

// An empty height is an error here even with a valid pitch, although without hatching it letters
// as for 200.
INSTANTIATE_TEST_SUITE_P(Table, CreateCommandHatchErrors,
                         ::testing::Values(HatchErrorCase{u"200", u""}, HatchErrorCase{u"200", u"x"},
                                           HatchErrorCase{u"", u"2.0"}, HatchErrorCase{u"200", u"0"},
                                           HatchErrorCase{u"0", u"0"}));

// A pitch of 0 ends a run that has letters with an error, so the test for blank text has to come
// before the hatch boxes are checked.
TEST_F(CreateCommandTest, BlankTextEndsSilentlyWhateverTheHatchBoxesHold) {
  input_.text = u"   ";
  input_.hatch = true;
  input_.pitchText = u"0";
  EXPECT_NO_THROW(Run());
  EXPECT_TRUE(port_.suggestions.empty());
}

TEST_F(CreateCommandTest, HatchedRunFillsTheLetters) {
  input_.text = u"B";
  input_.heightText = u"100";
  input_.hatch = true;
  input_.pitchText = u"10";
  Run();
  const ReadDxf dxf = Result();
  const auto lines = std::count_if(dxf.entities.begin(), dxf.entities.end(), [](auto& e) { return e.type == "LINE"; });
  EXPECT_EQ(lines, 5);  // y = 2, 12, 22, 32, 42 inside the 50-high square
}

// No old file is put down here, so a missing file shows that the refusal came before any writing.
TEST_F(CreateCommandTest, DivisionsBeyondTheBoundAreRefused) {
  input_.text = u"A";
  input_.divisionsText = u"100000";
  EXPECT_ANY_THROW(Run());
  EXPECT_FALSE(fs::exists(folder_ / "out.dxf"));
}

// The scale is -137.5 / 137.5 = -1 on both axes, whatever the height of "A". The typed width
// factor of 1.0 does not keep the text reading left to right as it does in the standard command.
TEST_F(CreateCommandTest, LegacyScalesBy137Point5WithoutReferenceOrSignRule) {
  input_.text = u"AB";
  input_.heightText = u"-137.5";
  input_.widthFactorText = u"1.0";
  RunLegacy();
  const ReadDxf dxf = Result();
  EXPECT_EQ(dxf.versionVariable, "$IJcadVER");
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(dxf.entities[0].points[1].y, -100.0);  // the apex, turned by 180 degrees
  EXPECT_EQ(Left(dxf.entities[1]), -120.0 - 50.0);
  EXPECT_TRUE(port_.messages.empty());
}

// Reading the result needs a file to exist, so blanks do produce one here, where the standard
// command ends without writing. The second run replaces that file, and "B" starts at 0 because the
// zero advance of "Z" is kept.
TEST_F(CreateCommandTest, LegacyDrawsBlanksAsAnEmptyFileAndKeepsZeroAdvances) {
  input_.text = u"   ";
  RunLegacy();
  EXPECT_TRUE(Result().entities.empty());
  input_.text = u"ZB";
  input_.heightText = u"137.5";
  RunLegacy();
  EXPECT_EQ(Left(Result().entities[1]), 0.0);
}

// An empty oblique box is an error here, not a request for a default, and it is found before the
// dialog opens.
TEST_F(CreateCommandTest, LegacyDoesNothingInDrawingModeAndTakesNoDefaults) {
  input_.text = u"A";
  input_.dxfMode = false;
  RunLegacy();
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_FALSE(fs::exists(folder_ / "tool.dxf"));
  input_.dxfMode = true;
  input_.obliqueText = u"";
  EXPECT_THROW(RunLegacy(), InvalidNumberError);
  EXPECT_TRUE(port_.suggestions.empty());
}

}  // namespace
}  // namespace hollowtype
