/*
 * Runs the whole lettering command against scripted dialogs, a recorded CAD program and made-up
 * glyphs, then reads the written file back and checks its geometry. A test fills input_, calls
 * Run, which parses the boxes and hands the request to RunCreate, and then looks at Result, port_,
 * target_ or the glyph loads. The fixture glyphs have round sizes, so expected coordinates can be
 * worked out by hand. Recorded values and session_ carry over between runs within one test. Tables
 * repeat the same run over sign rules, hatch errors, file formats and the two sets of command
 * rules, and the last tests call the box parser alone.
 */
#include "create/create_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

#include "create/create_boxes.h"
#include "create/lettering_files.h"
#include "create/number_parsing.h"
#include "hatch/hatch_family.h"
#include "outline/fixture_glyphs.h"
#include "outline/reference_glyph.h"
#include "tools/dxf_reader.h"
#include "tools/scratch_folder.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::FixtureGlyphs;
using test::OutlineContours;
using test::ReadDxf;
using test::ReadDxfFile;

// The dialogs of a run, answered by the test.
class ScriptedPort final : public CreatePort {
 public:
  std::optional<fs::path> AskSavePath(const std::u16string& suggestedName) override {
    suggestions.push_back(suggestedName);
    return answer;
  }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void SetProgress(int position) override { progress.push_back(position); }

  // An empty optional plays the user cancelling the dialog.
  std::optional<fs::path> answer;
  std::vector<std::u16string> suggestions;
  std::vector<std::u16string> messages;
  std::vector<int> progress;
};

// Takes the place of the CAD program: layer is what a drawing-mode run reads as the current layer,
// and the other two members record what the run did to the program.
class RecordingTarget final : public DrawingTarget {
 public:
  std::string ReadCurrentLayer() override { return layer; }
  void ProbeIntelliCad() override { ++probes; }
  void InsertIntoDrawing(const fs::path& path) override { inserted.push_back(path); }
  std::string layer = "0";
  std::vector<fs::path> inserted;
  int probes = 0;
};

using test::ReadFileBytes;

// Highest y among the points of an entity. An entity without points gives the start value -1e300,
// which fails a comparison with a real height.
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
class CreateRunTest : public ::testing::Test {
 protected:
  // The apex of "A" at 100 is the reference for the typed height, so a height of 100 means scale 1
  // and 37.5 means scale 0.375. The last argument of each Glyph call is the advance, which differs
  // from the drawn width: "B" is 50 wide but moves the pen by 60.
  void SetUp() override {
    glyphs_.Glyph('A', OutlineContours().Contour(0, 0).Line({{50, 100}, {100, 0}}).Contours(), 120)
        .Glyph('B', OutlineContours().Contour(0, 0).Line({{0, 50}, {50, 50}, {50, 0}}).Contours(), 60)
        .Glyph('Z', OutlineContours().Contour(0, 0).Line({{0, 10}, {10, 10}}).Contours(), 0)
        .Glyph(0x20000, OutlineContours().Contour(0, 0).Line({{0, 30}, {30, 30}}).Contours(), 90)
        .Glyph(' ', {}, 50)
        .Glyph(0x3000, {}, 200);
    // By default the save dialog is accepted with this path and the run writes a DXF file. Tests
    // of cancelling or of drawing mode change these two settings.
    port_.answer = folder_ / "out.dxf";
    input_.dxfMode = true;
  }
  CreateOutcome Run(const CreateRules& rules = kOrdinaryRules) { return Run(glyphs_, rules); }
  // The boxes are parsed before RunCreate is entered, so an exception from the parser leaves the
  // port, the target and the disk untouched. The glyph source is a parameter so that a test can
  // bring its own font.
  CreateOutcome Run(GlyphSource& glyphs, const CreateRules& rules = kOrdinaryRules) {
    CreateEnvironment env{glyphs, DrawingModeFile(), target_, files_};
    return RunCreate(ParseCreateBoxes(input_, rules), rules, env, port_, session_);
  }
  CreateOutcome RunLegacy() { return Run(kLegacyRules); }
  std::function<fs::path()> DrawingModeFile() {
    return [this] { return folder_ / "tool.dxf"; };
  }
  // Reads the path that SetUp gives as the dialog's answer, so it does not fit tests that change
  // the answer or write in drawing mode.
  ReadDxf Result() { return ReadDxfFile((folder_ / "out.dxf").string()); }
  // Puts known bytes where the run would write, so that a test can tell an untouched file from a
  // rewritten one.
  void PutOldFile() { test::WriteFileBytes(folder_ / "out.dxf", "old"); }

  // Declared first and therefore destroyed last, after the members that may still use files in it.
  test::ScratchFolder folder_;
  FixtureGlyphs glyphs_;
  ScriptedPort port_;
  RecordingTarget target_;
  LetteringFiles files_;
  SessionState session_;
  CreateBoxes input_;
};

// The scale is 37.5 / 100 = 0.375, which is exact in binary, so the apex can be compared without a
// tolerance. The name offered in the dialog is the text itself with .DXF added.
TEST_F(CreateRunTest, TopOfAStandsAtTheTypedHeight) {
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

TEST_F(CreateRunTest, BlankIsNotDrawnButAdvancesThePen) {
  input_.text = u"A B";
  input_.heightText = u"100";  // scale 1
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Left(dxf.entities[0]), 0.0);
  EXPECT_EQ(Left(dxf.entities[1]), 120.0 + 50.0);
}

// The parser leaves an empty height unset and the run then takes 200. That is scale 2, which puts
// the apex of "A" at 200.
TEST_F(CreateRunTest, EmptyHeightBoxLettersAsForHeight200) {
  input_.text = u"A";
  input_.heightText = u"";
  Run();
  EXPECT_EQ(Top(Result().entities[0]), 200.0);
}

struct SignCase {
  const char* name;
  const char16_t* height;
  const char16_t* widthFactor;
  double topOfA;   // y of the apex of "A"
  double leftOfB;  // where the second letter starts
};

void PrintTo(const SignCase& c, std::ostream* os) { *os << c.name; }

// CreateRunTest already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class CreateRunSigns : public CreateRunTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(CreateRunSigns, HeightAndWidthFactorSigns) {
  input_.text = u"AB";
  input_.heightText = GetParam().height;
  input_.widthFactorText = GetParam().widthFactor;
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  // The apex is the point farthest from the baseline in either direction, since upside-down
  // letters have it at a negative y.
  const auto apex = std::max_element(dxf.entities[0].points.begin(), dxf.entities[0].points.end(),
                                     [](auto a, auto b) { return std::abs(a.y) < std::abs(b.y); });
  EXPECT_EQ(apex->y, GetParam().topOfA);
  EXPECT_EQ(Left(dxf.entities[1]), GetParam().leftOfB);
}

// The sign of the height turns y. The sign of x comes from the width factor if one is typed, and
// from the height if that box is empty. Running left, the pen stands at -120 after "A", and the
// mirrored "B" covers -170 to -120, so its left edge is at -170.
INSTANTIATE_TEST_SUITE_P(Table, CreateRunSigns,
                         ::testing::Values(SignCase{"Normal", u"100", u"1.0", 100, 120},
                                           SignCase{"MirroredRunningLeft", u"100", u"-1.0", 100, -170},
                                           SignCase{"UpsideDownReadingRight", u"-100", u"1.0", -100, 120},
                                           SignCase{"TurnedBy180WithEmptyWidth", u"-100", u"", -100, -170},
                                           SignCase{"TurnedBy180WithNegativeWidth", u"-100", u"-1.0", -100, -170}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The progress step is a whole-number division, and 100 divided by more than 100 characters is 0.
// The bar therefore stays at 0 until it is set to the maximum and then cleared.
TEST_F(CreateRunTest, OnlyTheFirst255CodeUnitsAreLaidOutAndProgressStaysAtZeroUntilTheEnd) {
  input_.text = std::u16string(300, u'B');
  Run();
  EXPECT_EQ(Result().entities.size(), 255u);
  // The iterator arithmetic below needs at least two values, and a third keeps the all_of check
  // from passing on an empty range.
  ASSERT_GE(port_.progress.size(), 3u);
  EXPECT_TRUE(std::all_of(port_.progress.begin(), port_.progress.end() - 2, [](int p) { return p == 0; }));
  EXPECT_EQ(port_.progress[port_.progress.size() - 2], kProgressMaximum);
  EXPECT_EQ(port_.progress.back(), 0);
}

// 100 / 3 gives a step of 33, so the steps alone end at 99. The values after them bring the bar to
// the full 100 before it returns to 0.
TEST_F(CreateRunTest, ProgressStepsByMaximumDivCount) {
  input_.text = u"AAA";
  Run();
  EXPECT_EQ(port_.progress, (std::vector<int>{33, 66, 99, 100, 100, 0}));
}

TEST_F(CreateRunTest, IdeographicSpaceAdvancesByItsOwnWidth) {
  input_.text = u"A\u3000B";
  input_.heightText = u"100";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Left(dxf.entities[1]), 120.0 + 200.0);
}

TEST_F(CreateRunTest, SurrogatePairIsOneCharacterWithItsRealCodePoint) {
  // The \U escape takes exactly eight hex digits, so the final B is a letter of its own. The first
  // character fills two code units but must cause one load, of 0x20000, and one advance of 90.
  input_.text = u"\U00020000B";
  input_.heightText = u"100";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Top(dxf.entities[0]), 30.0);
  EXPECT_EQ(Left(dxf.entities[1]), 90.0);
  EXPECT_NE(std::find(glyphs_.loads.begin(), glyphs_.loads.end(), 0x20000u), glyphs_.loads.end());
}

TEST_F(CreateRunTest, PresetNameKeepsLeadingAndTrailingBlanks) {
  input_.text = u"  AB ";
  Run();
  EXPECT_EQ(port_.suggestions, std::vector<std::u16string>{u"  AB .DXF"});
}

// A tab counts as blank too. The run ends before the dialog, so the old file stays and the session
// is not left marked as writing.
TEST_F(CreateRunTest, BlankTextEndsSilently) {
  PutOldFile();
  input_.text = u"  \t ";
  Run();
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_TRUE(port_.messages.empty());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_FALSE(session_.writingDxf);
}

TEST_F(CreateRunTest, CancelledDialogLeavesTheFileAndShowsNothing) {
  PutOldFile();
  port_.answer.reset();
  input_.text = u"A";
  Run();
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_TRUE(port_.messages.empty());
}

// "1-2" begins like a valid number, so the box has to be refused as a whole and not read as 1.
TEST_F(CreateRunTest, InvalidNumberFailsBeforeTheDialogAndLeavesTheFile) {
  PutOldFile();
  input_.text = u"A";
  input_.widthFactorText = u"1-2";
  EXPECT_THROW(Run(), InvalidNumberError);
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
}

// The highest point of this "A" is at -10, so there is no positive reference height from which to
// work out a scale.
TEST_F(CreateRunTest, FontWithoutAAboveTheBaselineIsAClearErrorAndWritesNothing) {
  FixtureGlyphs below;
  below.Glyph('A', OutlineContours().Contour(0, -10).Line({{50, -100}, {100, -10}}).Contours(), 100);
  PutOldFile();
  input_.text = u"A";
  // A try block is used in place of EXPECT_THROW because the message must also name the letter
  // that is at fault. FAIL returns from the test, so the checks below run only after the expected
  // exception.
  try {
    Run(below);
    FAIL() << "expected ReferenceGlyphError";
  } catch (const ReferenceGlyphError& error) {
    EXPECT_NE(std::string(error.what()).find("「A」"), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
  EXPECT_TRUE(port_.messages.empty());
}

// Drawing mode asks for no path: the file goes to the path from DrawingModeFile, on the layer the
// CAD program reports, and that same path is then inserted into the drawing.
TEST_F(CreateRunTest, DrawingModeWritesBesideTheExecutableOnTheCadLayerWithoutMessage) {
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

// The look for the CAD program's window comes before every glyph that is
// drawn, in drawing mode only.
TEST_F(CreateRunTest, DrawingModeLooksForTheCadWindowBeforeEveryDrawnGlyph) {
  input_.text = u"A B\u3000A";
  input_.dxfMode = false;
  Run();
  EXPECT_EQ(target_.probes, 3);
  // The probe counter is not reset between the runs. It stays at 3, one for each "A" and "B" of
  // the first run and none for its two blanks, which shows that the DXF run adds none.
  input_.dxfMode = true;
  Run();
  EXPECT_EQ(target_.probes, 3);
}

struct HatchErrorCase {
  const char* name;
  const char16_t* height;
  const char16_t* pitch;
  bool notANumber;  // InvalidNumberError; otherwise HatchParameterError
};

void PrintTo(const HatchErrorCase& c, std::ostream* os) { *os << c.name; }

class CreateRunHatchErrors : public CreateRunTest, public ::testing::WithParamInterface<HatchErrorCase> {};

// Each row must fail before the save dialog opens, so that the user is not asked for a name in
// vain and an existing file is not emptied.
TEST_P(CreateRunHatchErrors, EndTheRunBeforeAnythingIsWritten) {
  PutOldFile();
  input_.text = u"A";
  input_.hatch = true;
  input_.heightText = GetParam().height;
  input_.pitchText = GetParam().pitch;
  if (GetParam().notANumber) {
    EXPECT_THROW(Run(), InvalidNumberError);
  } else {
    EXPECT_THROW(Run(), HatchParameterError);
  }
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_EQ(ReadFileBytes(folder_ / "out.dxf"), "old");
}

// With hatching on, the height must be typed: an empty box is an error here, although an unhatched
// run takes 200 for it. Zeros are valid numbers, so they pass the parser's number check and are
// refused as hatch parameters.
INSTANTIATE_TEST_SUITE_P(Table, CreateRunHatchErrors,
                         ::testing::Values(HatchErrorCase{"EmptyPitch", u"200", u"", true},
                                           HatchErrorCase{"LetterPitch", u"200", u"x", true},
                                           HatchErrorCase{"EmptyHeight", u"", u"2.0", true},
                                           HatchErrorCase{"ZeroPitch", u"200", u"0", false},
                                           HatchErrorCase{"ZeroHeightAndPitch", u"0", u"0", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A pitch of 0 would be refused for a drawn text, so this passes only if blank text is recognised
// before the hatch values matter.
TEST_F(CreateRunTest, BlankTextEndsSilentlyWhateverTheHatchBoxesHold) {
  input_.text = u"   ";
  input_.hatch = true;
  input_.pitchText = u"0";
  EXPECT_NO_THROW(Run());
  EXPECT_TRUE(port_.suggestions.empty());
}

TEST_F(CreateRunTest, HatchedRunFillsTheLetters) {
  input_.text = u"B";
  input_.heightText = u"100";
  input_.hatch = true;
  input_.pitchText = u"10";
  Run();
  const ReadDxf dxf = Result();
  // Counting LINE entities alone leaves the outline of the letter out of the result.
  const auto lines = std::count_if(dxf.entities.begin(), dxf.entities.end(), [](auto& e) { return e.type == "LINE"; });
  EXPECT_EQ(lines, 5);  // y = 2, 12, 22, 32, 42 inside the 50-high square
}

// Below 1 every curve would collapse to its end points; far above the
// up-down control's 10 a contour would fill memory. 1 and 100 are the bounds.
TEST_F(CreateRunTest, DivisionsOutsideOneToAHundredAreRefusedBeforeTheDialog) {
  input_.text = u"A";
  for (const char16_t* divisions : {u"0", u"-1", u"101", u"100000"}) {
    input_.divisionsText = divisions;
    EXPECT_THROW(Run(), OutOfRangeError) << Utf16ToUtf8(divisions);
  }
  EXPECT_TRUE(port_.suggestions.empty());
  EXPECT_FALSE(fs::exists(folder_ / "out.dxf"));
  // Both bounds are themselves allowed. The streamed text names the value that failed, which the
  // loop would otherwise hide.
  for (const char16_t* divisions : {u"1", u"100"}) {
    input_.divisionsText = divisions;
    EXPECT_EQ(Run().result, CreateResult::kWritten) << Utf16ToUtf8(divisions);
  }
}

TEST_F(CreateRunTest, OutcomeTellsWhatHappened) {
  input_.text = u"A";
  const CreateOutcome written = Run();
  EXPECT_EQ(written.result, CreateResult::kWritten);
  EXPECT_EQ(written.path, folder_ / "out.dxf");

  // The file of the first run is still on disk, so the outcome, not the presence of a file, has to
  // tell that nothing was drawn.
  input_.text = u"  ";
  EXPECT_EQ(Run().result, CreateResult::kNothingToDraw);

  input_.text = u"A";
  port_.answer.reset();
  EXPECT_EQ(Run().result, CreateResult::kCancelled);
}

// The advance and the outline of a character come from one load of its glyph;
// only the reference "A" is loaded once more, for its height.
TEST_F(CreateRunTest, EveryCharacterIsLoadedOnce) {
  input_.text = u"BA B";
  Run();
  // The first 'A' is the reference and the second is the letter in the text. "B" appears twice
  // because a repeated character is loaded again at each place.
  EXPECT_EQ(glyphs_.loads, (std::vector<std::uint32_t>{'A', 'B', 'A', ' ', 'B'}));
}

// A glyph without advance moves the pen by the width of "A" instead. Three such glyphs cause a
// single extra load of "A", so the width is kept for the rest of the run.
TEST_F(CreateRunTest, ZeroAdvanceLoadsTheWidthOfAOncePerRun) {
  input_.text = u"ZZZ";
  Run();
  EXPECT_EQ(std::count(glyphs_.loads.begin(), glyphs_.loads.end(), std::uint32_t{'A'}), 2);  // reference + width
}

// A typed request, as a caller without boxes makes it: the values at full
// precision, not rounded through the texts of the boxes.
TEST_F(CreateRunTest, TypedRequestRunsWithoutBoxes) {
  CreateRequest request;
  request.text = u"AB";
  request.height = 12.3456789;
  request.widthFactor = 0.5;
  request.dxfMode = true;
  CreateEnvironment env{glyphs_, DrawingModeFile(), target_, files_};
  ASSERT_EQ(RunCreate(request, kOrdinaryRules, env, port_, session_).result, CreateResult::kWritten);
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  // The tolerance is half a unit in the sixth decimal. The second letter starts at 120 *
  // 0.123456789 * 0.5, about 7.407407.
  EXPECT_NEAR(Top(dxf.entities[0]), 12.3456789, 5e-7);
  EXPECT_NEAR(Left(dxf.entities[1]), 120 * 12.3456789 / 100 * 0.5, 5e-7);
}

struct FormatCase {
  const char* name;
  const char* file;
  // Without a value the extension of the chosen path decides the format.
  std::optional<OutputFormat> format;
  bool svg;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class CreateRunFormats : public CreateRunTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CreateRunFormats, FileIsWrittenInTheAskedFormat) {
  input_.text = u"A";
  port_.answer = folder_ / GetParam().file;
  // The fixture's Run takes its format from the boxes alone, so the request is parsed first and
  // the format is set on it before RunCreate is called directly.
  CreateRequest request = ParseCreateBoxes(input_, kOrdinaryRules);
  request.format = GetParam().format;
  CreateEnvironment env{glyphs_, DrawingModeFile(), target_, files_};
  RunCreate(request, kOrdinaryRules, env, port_, session_);
  const std::string bytes = ReadFileBytes(folder_ / GetParam().file);
  // rfind with position 0 can match only at the very start, so this asks whether the file begins
  // with the XML declaration.
  EXPECT_EQ(bytes.rfind("<?xml", 0) == 0, GetParam().svg);
  EXPECT_EQ(port_.messages,
            std::vector<std::u16string>{GetParam().svg ? u"SVGﾌｧｲﾙを作成しました. " : u"DXFﾌｧｲﾙを作成しました. "});
  EXPECT_EQ(bytes.rfind("  0\r\nSECTION\r\n", 0) == 0, !GetParam().svg);
}

// The extension is compared without regard to case, and a format asked for outright wins over it:
// "a.svg" with kDxf holds DXF.
INSTANTIATE_TEST_SUITE_P(Table, CreateRunFormats,
                         ::testing::Values(FormatCase{"DxfByDefault", "a.DXF", std::nullopt, false},
                                           FormatCase{"SvgByExtension", "a.svg", std::nullopt, true},
                                           FormatCase{"SvgByExtensionInCapitals", "a.SVG", std::nullopt, true},
                                           FormatCase{"SvgAskedWhateverTheName", "a.out", OutputFormat::kSvg, true},
                                           FormatCase{"DxfAskedWhateverTheName", "a.svg", OutputFormat::kDxf, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The request asks for SVG, yet the file meant for the CAD program must still begin as DXF.
TEST_F(CreateRunTest, DrawingModeAlwaysWritesDxf) {
  input_.dxfMode = false;
  input_.text = u"A";
  CreateRequest request = ParseCreateBoxes(input_, kOrdinaryRules);
  request.format = OutputFormat::kSvg;
  CreateEnvironment env{glyphs_, DrawingModeFile(), target_, files_};
  RunCreate(request, kOrdinaryRules, env, port_, session_);
  EXPECT_EQ(ReadFileBytes(folder_ / "tool.dxf").rfind("  0\r\nSECTION\r\n", 0), 0u);
}

// --- The ordinary command and the older one -----------------------------------

// Where the rules of the two commands differ, each row says what its run
// gives. "A" is 100 high and 120 wide, "B" 60 wide, "Z" without advance.
struct RulesCase {
  const char* name;
  // Points to one of the two rule constants, which outlive the table.
  const CreateRules* rules;
  const char* versionVariable;
  bool doneMessage;           // the message once the file is written
  double topOfA;              // for a typed height of 137.5
  double apexUpsideDown;      // of "A" in "AB" at height -137.5, width factor 1.0
  double leftOfBUpsideDown;   // of "B" in the same
  double leftOfBAfterZ;       // of "B" in "ZB" at height 137.5
  bool blankTextWritesAFile;  // "   "
  bool emptyBoxTakesDefault;  // an empty oblique box
  bool drawingModeWrites;     // into the CAD program
};

void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

class CreateRunRules : public CreateRunTest, public ::testing::WithParamInterface<RulesCase> {
 protected:
  // Hides both Run overloads of the base class, so a plain Run() in these tests uses the rules of
  // the current row.
  CreateOutcome Run() { return CreateRunTest::Run(*GetParam().rules); }
};

TEST_P(CreateRunRules, HeightRuleVersionAndMessage) {
  input_.text = u"A";
  input_.heightText = u"137.5";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 1u);
  EXPECT_EQ(Top(dxf.entities[0]), GetParam().topOfA);
  EXPECT_EQ(dxf.versionVariable, GetParam().versionVariable);
  EXPECT_EQ(port_.messages.size(), GetParam().doneMessage ? 1u : 0u);
}

// Under the ordinary rules the typed factor 1.0 keeps the text running right, and "B" starts at
// 120 * 1.375 = 165. Under the legacy rules the negative height mirrors x as well, at scale 1, so
// "B" reaches from -120 to -170.
TEST_P(CreateRunRules, SignRule) {
  input_.text = u"AB";
  input_.heightText = u"-137.5";
  input_.widthFactorText = u"1.0";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  // Point 1 is the apex because the contour of "A" starts at the origin and goes to (50, 100)
  // next. This relies on the written file keeping the order of the points.
  EXPECT_EQ(dxf.entities[0].points[1].y, GetParam().apexUpsideDown);
  EXPECT_EQ(Left(dxf.entities[1]), GetParam().leftOfBUpsideDown);
}

// The ordinary rules replace the missing advance by the width of "A", 120 * 1.375 = 165. The
// legacy rules leave the pen where it is, so "B" is drawn over "Z".
TEST_P(CreateRunRules, ZeroAdvance) {
  input_.text = u"ZB";
  input_.heightText = u"137.5";
  Run();
  const ReadDxf dxf = Result();
  ASSERT_EQ(dxf.entities.size(), 2u);
  EXPECT_EQ(Left(dxf.entities[1]), GetParam().leftOfBAfterZ);
}

// Under the legacy rules blank text still opens the dialog's path and writes a valid file with no
// entities.
TEST_P(CreateRunRules, BlankText) {
  input_.text = u"   ";
  const CreateOutcome outcome = Run();
  EXPECT_EQ(outcome.result, GetParam().blankTextWritesAFile ? CreateResult::kWritten : CreateResult::kNothingToDraw);
  EXPECT_EQ(fs::exists(folder_ / "out.dxf"), GetParam().blankTextWritesAFile);
  if (GetParam().blankTextWritesAFile) {
    EXPECT_TRUE(Result().entities.empty());
  }
}

TEST_P(CreateRunRules, EmptyBox) {
  input_.text = u"A";
  input_.obliqueText = u"";
  if (GetParam().emptyBoxTakesDefault) {
    EXPECT_EQ(Run().result, CreateResult::kWritten);
  } else {
    EXPECT_THROW(Run(), InvalidNumberError);
    EXPECT_TRUE(port_.suggestions.empty());
  }
}

// The legacy rules neither write nor insert anything in drawing mode. The dialog stays closed
// under both sets, so the run does not fall back to asking for a path.
TEST_P(CreateRunRules, DrawingMode) {
  input_.text = u"A";
  input_.dxfMode = false;
  Run();
  EXPECT_EQ(fs::exists(folder_ / "tool.dxf"), GetParam().drawingModeWrites);
  EXPECT_EQ(target_.inserted.size(), GetParam().drawingModeWrites ? 1u : 0u);
  EXPECT_TRUE(port_.suggestions.empty());
}

// The values fill the fields of RulesCase by position, so a new field needs a value at the same
// place in both rows.
INSTANTIATE_TEST_SUITE_P(Table, CreateRunRules,
                         ::testing::Values(RulesCase{"Ordinary", &kOrdinaryRules, "$ACADVER", true, 137.5, -137.5,
                                                     165.0, 165.0, false, true, true},
                                           RulesCase{"Legacy", &kLegacyRules, "$IJcadVER", false, 100.0, -100.0, -170.0,
                                                     0.0, true, false, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Reading the boxes: what an empty box means under each set of rules, and
// that the hatch boxes are read only for a text that is drawn.
TEST(ParseCreateBoxes, EmptyBoxesTakeDefaultsOnlyUnderTheOrdinaryRules) {
  CreateBoxes boxes;
  boxes.text = u"A";
  boxes.dxfMode = true;
  boxes.heightText = boxes.widthFactorText = boxes.obliqueText = boxes.divisionsText = u"";
  const CreateRequest request = ParseCreateBoxes(boxes, kOrdinaryRules);
  // Height and width factor stay unset instead of getting a number, because the run must tell an
  // empty width box from a typed 1.0 when the height is negative. Oblique angle and divisions have
  // no such case and get 0 and 5 at once.
  EXPECT_FALSE(request.height);
  EXPECT_FALSE(request.widthFactor);
  EXPECT_EQ(request.obliqueDegrees, 0.0);
  EXPECT_EQ(request.divisions, 5);
  EXPECT_THROW(ParseCreateBoxes(boxes, kLegacyRules), InvalidNumberError);
}

TEST(ParseCreateBoxes, HatchBoxesAreReadOnlyForADrawnText) {
  CreateBoxes boxes;
  boxes.hatch = true;
  boxes.pitchText = u"x";
  boxes.dxfMode = true;
  // The pitch "x" is no number, so this parse succeeds only because blank text keeps the hatch
  // boxes from being read.
  boxes.text = u" \t";
  EXPECT_FALSE(ParseCreateBoxes(boxes, kOrdinaryRules).hatch);
  boxes.text = u"A";
  EXPECT_THROW(ParseCreateBoxes(boxes, kOrdinaryRules), InvalidNumberError);
  boxes.pitchText = u"0.5";
  const CreateRequest request = ParseCreateBoxes(boxes, kOrdinaryRules);
  ASSERT_TRUE(request.hatch);
  // No height is set in this test, so the 200 comes from the text that a new CreateBoxes starts
  // with; an empty box would be refused when hatching.
  EXPECT_EQ(request.hatch->height, 200.0);
  EXPECT_EQ(request.hatch->pitch, 0.5);
}

}  // namespace
}  // namespace hollowtype
