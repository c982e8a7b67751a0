// The TEXT conversion against a CAD program played by the test: the window,
// the pick, the reads in their order, the boxes and the font, the request of
// the Create run and the conversion around it.
#include "cad/text_conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "fake_cad.h"

namespace hollowtype::test {
namespace {

using Log = std::vector<std::string>;

// The window as the conversion drives it; the Create command only records
// the request it is given and whether the conversion is active then.
class ConvertWindow final : public ConvertPort, public RecordingWindow {
 public:
  // Holds the same request the conversion works on, so that `RunCreateCommand` can see whether it
  // is active at that moment.
  explicit ConvertWindow(ConvertRequest& request) : request_(request) {}
  bool yes = true;
  bool createFails = false;
  LetteringChoices choices;
  std::optional<ConvertFields> fields;
  std::optional<std::string> font;
  std::vector<CreateRequest> created;
  std::vector<bool> activeDuringCreate;

  // These three overrides send a call made through the conversion's port to the recording base.
  // The qualified names are needed, as an unqualified call would call the override itself again.
  void MinimizeMainWindow() override { RecordingWindow::MinimizeMainWindow(); }
  void RestoreMainWindow() override { RecordingWindow::RestoreMainWindow(); }
  void ShowCadMessage(const std::string& text) override { RecordingWindow::ShowCadMessage(text); }
  bool AskYesNo(const std::string& question) override {
    Record("question " + question);
    return yes;
  }
  void SetConvertFields(const ConvertFields& f) override {
    Record("fields");
    fields = f;
  }
  void SetLetteringFont(const std::string& typeface, bool bold, bool italic) override {
    Record("font");
    // For a bold italic face this gives "IPAexMincho bold italic". The optional stays empty when
    // no font is set, which is how keeping the window's font is recognized.
    font = typeface + (bold ? " bold" : "") + (italic ? " italic" : "");
  }
  LetteringChoices Choices() override { return choices; }
  void RunCreateCommand(const CreateRequest& request) override {
    Record("create");
    created.push_back(request);
    // Request and flag are noted before the possible exception, so a failing run can still be
    // examined.
    activeDuringCreate.push_back(request_.Active);
    if (createFails) throw std::runtime_error("作成に失敗しました");
  }

 private:
  ConvertRequest& request_;
};

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() : connection_(cad_), window_(request_) {
    window_.log = &cad_.log;
    // The order matters to the expected log: the style used by the prepared TEXT is second, so a
    // search reads entries 0 and 1 and stops. "Standard" has no typeface and so stands for an SHX
    // style.
    cad_.styles = {{"Standard", {"", false, false, 0, 0}},
                   {"TT_BOLDITALIC", {"IPAexMincho", true, true, 128, 17}},
                   {"TT_PLAIN", {"IPAexGothic", false, false, 128, 17}}};
    TextValues text;
    text.contents = "袋文字";
    text.style = "TT_BOLDITALIC";
    text.layer = "文字レイヤー";
    text.height = 2.5;
    text.rotationDegrees = 30;
    text.widthFactor = 0.8;
    text.obliqueDegrees = 15;
    text.x = 12.5;
    text.y = -3.25;
    text.z = 0.5;
    cad_.entities[42] = {"AcDbText", text, true};
    cad_.picked = 42;
  }
  // Gives a reference into the program's map, so a test can change the TEXT before it calls
  // `Convert`.
  TextValues& Text() { return cad_.entities[42].text; }
  ConversionOutcome Convert() { return ConvertPickedText(connection_, window_, request_); }
  const CreateRequest& Created() {
    // Does not end the test when it fails. With no request at all, `at(0)` then throws instead of
    // reading past the end.
    EXPECT_EQ(window_.created.size(), 1u);
    return window_.created.at(0);
  }

  FakeCadProgram cad_;
  FakeConnection connection_;
  ConvertRequest request_;
  ConvertWindow window_;
};

TEST_F(ConversionTest, PicksReadsInOrderFillsTheWindowAndRunsTheCreateCommandWithTheRequestActive) {
  const ConversionOutcome outcome = Convert();
  EXPECT_EQ(outcome.result, ConversionResult::kCreateRun);
  // The CAD window is raised once before the main window is minimized and again after it, ahead of
  // the pick. All reads are finished before the first box is filled, and the third style is not
  // looked at because the second one matched.
  EXPECT_EQ(cad_.log, (Log{"IsAutoCadRunning",
                           "Attach",
                           "MainWindowHandle",
                           "BringToForeground 4711",
                           "minimize",
                           "MainWindowHandle",
                           "BringToForeground 4711",
                           "ActiveDocument",
                           "Utility",
                           "GetEntity 変換する TEXT を選択 : ",
                           "Entity.ObjectName",
                           "Text.ObjectID",
                           "Text.Values",
                           "TextStyles",
                           "TextStyles.Count",
                           "TextStyles.Item 0",
                           "TextStyle.Name",
                           "TextStyles.Item 1",
                           "TextStyle.Name",
                           "TextStyle.GetFont TT_BOLDITALIC",
                           "fields",
                           "font",
                           "create",
                           "restore"}));
  // Active while the Create command runs, inactive afterwards. The recording window does not touch
  // the flag, so it is the conversion that clears it; the id and the TEXT's values stay in the
  // request.
  EXPECT_EQ(window_.activeDuringCreate, std::vector<bool>{true});
  EXPECT_FALSE(request_.Active);
  EXPECT_EQ(request_.ObjectId, 42);
  EXPECT_EQ(request_.Text.layer, "文字レイヤー");
  EXPECT_EQ(request_.Text.x, 12.5);
  EXPECT_EQ(request_.Text.y, -3.25);
  EXPECT_EQ(request_.Text.rotationDegrees, 30.0);
  ASSERT_TRUE(window_.fields);
  // Height and oblique angle are shown with one decimal, the width factor with two.
  EXPECT_EQ(window_.fields->heightText, "2.5");
  EXPECT_EQ(window_.fields->widthFactorText, "0.80");
  EXPECT_EQ(window_.fields->obliqueText, "15.0");
  EXPECT_EQ(window_.fields->text, "袋文字");
  EXPECT_EQ(window_.font, "IPAexMincho bold italic");
  const CreateRequest& created = Created();
  EXPECT_EQ(created.text, u"袋文字");
  EXPECT_EQ(created.height, 2.5);
  EXPECT_EQ(created.widthFactor, 0.8);
  EXPECT_EQ(created.obliqueDegrees, 15.0);
}

// The boxes show the values rounded to their formats; the lettering is made
// of the values themselves, with the window's choices.
TEST_F(ConversionTest, TheLetteringTakesTheValuesAtFullPrecisionWhileTheBoxesShowThemRounded) {
  // Values that change when rounded: 2.46 shows as 2.5, 0.857 as 0.86 and -12.34 as -12.3. A
  // request built from the boxes would therefore fail the comparisons below.
  Text().height = 2.46;
  Text().widthFactor = 0.857;
  Text().obliqueDegrees = -12.34;
  // The code %%d stands for the degree sign in a TEXT. It is resolved once for both uses, so box
  // and request hold the sign itself.
  Text().contents = "5%%d";
  // These choices come back in the request as 7 divisions, a hatch pitch of 0.3 and no outline.
  window_.choices = {7, 0.3, true, {}, 0, false, {}};
  Convert();
  ASSERT_TRUE(window_.fields);
  EXPECT_EQ(window_.fields->heightText, "2.5");
  EXPECT_EQ(window_.fields->widthFactorText, "0.86");
  EXPECT_EQ(window_.fields->obliqueText, "-12.3");
  EXPECT_EQ(window_.fields->text, "5\u00B0");
  const CreateRequest& created = Created();
  EXPECT_EQ(created.text, u"5\u00B0");
  EXPECT_EQ(created.height, 2.46);
  EXPECT_EQ(created.widthFactor, 0.857);
  EXPECT_EQ(created.obliqueDegrees, -12.34);
  EXPECT_EQ(created.divisions, 7);
  ASSERT_TRUE(created.hatch);
  // The hatch takes its height from the TEXT, unrounded, and not from the window's choices.
  EXPECT_EQ(created.hatch->height, 2.46);
  EXPECT_EQ(created.hatch->pitch, 0.3);
  EXPECT_TRUE(created.noOutline);
}

TEST_F(ConversionTest, APlainStyleGivesAPlainFont) {
  Text().style = "TT_PLAIN";
  Convert();
  EXPECT_EQ(window_.font, "IPAexGothic");
}

// Style names compare as CAD programs compare them: the ASCII letters in
// either case.
TEST_F(ConversionTest, AStyleNamedInAnotherCaseIsThatStyle) {
  Text().style = "tt_plain";
  EXPECT_EQ(Convert().result, ConversionResult::kCreateRun);
  // No question appears among the events, so the style was found along with its typeface.
  EXPECT_EQ(window_.events, (Log{"minimize", "fields", "font", "create", "restore"}));
  EXPECT_EQ(window_.font, "IPAexGothic");
}

TEST_F(ConversionTest, ATextWithoutAStyleGroupFindsTheTablesStandardStyle) {
  // The prepared "Standard" style has no typeface and would raise the SHX question, so it is given
  // one here.
  cad_.styles[0].font.typeface = "IPAexGothic";
  Text().style = "STANDARD";  // as a TEXT without group 7 reads
  Convert();
  EXPECT_EQ(window_.font, "IPAexGothic");
}

struct FieldsCase {
  const char* name;
  double height, widthFactor, obliqueDegrees;
  // The TEXT's generation flags: bit 2 mirrors it and bit 4 turns it upside down.
  int flags;
  const char* heightText;
  const char* widthFactorText;
  const char* obliqueText;
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class Fields : public ::testing::TestWithParam<FieldsCase> {};

// Calls the formatting directly, without a CAD program or a window.
TEST_P(Fields, ShowTheTextInTheBoxesWithTheSignRules) {
  const FieldsCase& c = GetParam();
  TextValues text;
  text.height = c.height;
  text.widthFactor = c.widthFactor;
  text.obliqueDegrees = c.obliqueDegrees;
  text.generationFlags = c.flags;
  const ConvertFields fields = FieldsFor(text);
  EXPECT_EQ(fields.heightText, c.heightText);
  EXPECT_EQ(fields.widthFactorText, c.widthFactorText);
  EXPECT_EQ(fields.obliqueText, c.obliqueText);
}

// Mirroring shows as a minus on the width factor and upside down as a minus on the height. Flags
// of 6 hold both bits, so 2.5 and 0.8 become -2.5 and -0.80, while 1 | 8 holds neither and changes
// no sign. An oblique angle keeps its own sign.
INSTANTIATE_TEST_SUITE_P(Table, Fields,
                         ::testing::Values(FieldsCase{"Plain", 2.5, 0.8, 0, 0, "2.5", "0.80", "0.0"},
                                           FieldsCase{"Mirrored", 2.5, 0.8, 0, 2, "2.5", "-0.80", "0.0"},
                                           FieldsCase{"UpsideDown", 2.5, 0.8, 0, 4, "-2.5", "0.80", "0.0"},
                                           FieldsCase{"Both", 2.5, 0.8, 0, 6, "-2.5", "-0.80", "0.0"},
                                           FieldsCase{"OtherBitsIgnored", 2.5, 1, 0, 1 | 8, "2.5", "1.00", "0.0"},
                                           FieldsCase{"Rounded", 2.46, 0.876, 14.96, 0, "2.5", "0.88", "15.0"},
                                           FieldsCase{"NegativeOblique", 10, 1, -12.34, 0, "10.0", "1.00", "-12.3"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ConversionTest, AnShxStyleAnsweredYesKeepsTheWindowsFont) {
  // "Standard" has no typeface, and that is what leads to the question.
  Text().style = "Standard";
  EXPECT_EQ(Convert().result, ConversionResult::kCreateRun);
  EXPECT_EQ(window_.events,
            (Log{"minimize", "question SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？", "fields", "create", "restore"}));
  // After a yes the boxes are filled as usual, but no font is set, so the one chosen in the window
  // stays.
  EXPECT_FALSE(window_.font);
  EXPECT_FALSE(request_.Active);
}

TEST_F(ConversionTest, AnShxStyleAnsweredNoChangesNothing) {
  Text().style = "Standard";
  window_.yes = false;
  EXPECT_EQ(Convert().result, ConversionResult::kShxDeclined);
  // The question comes before the boxes are filled, so a no leaves the window's fields untouched
  // and only the restore follows.
  EXPECT_EQ(window_.events, (Log{"minimize", "question SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？", "restore"}));
  EXPECT_FALSE(window_.fields);
  EXPECT_FALSE(request_.Active);
}

// A CAD program makes no TEXT of these values; lettering them would give a
// flat line or coordinates out of all proportion.
TEST_F(ConversionTest, ValuesThatCannotBeLetteredAreSaidSoAndChangeNothing) {
  // One case per kind of problem, the slant tried in both directions. Height is looked at first
  // when choosing the expected problem, as 0 appears in just one pair.
  for (const auto& [height, oblique] : {std::pair{0.0, 0.0}, {2.5, 85.0}, {2.5, -85.0}}) {
    Text().height = height;
    Text().obliqueDegrees = oblique;
    window_.events.clear();
    const ConversionOutcome outcome = Convert();
    EXPECT_EQ(outcome.result, ConversionResult::kUnusableText);
    EXPECT_EQ(outcome.problem, height == 0 ? TextValueProblem::kUnusableSize : TextValueProblem::kSteepOblique);
    // Minimizing, the message, and one event after it. The check is fatal because the next line
    // reads the second entry.
    ASSERT_EQ(window_.events.size(), 3u);
    // `rfind` with position 0 tests whether the text begins this way. The reason after the colon
    // is left open.
    EXPECT_EQ(window_.events[1].rfind("message 選択した TEXT は変換できません: ", 0), 0u) << window_.events[1];
    EXPECT_FALSE(window_.fields);
  }
  // The limit lies between these values: 85 is refused and 84.9 accepted. The height is still 2.5
  // from the last round, so only the slant has to change.
  Text().obliqueDegrees = 84.9;
  EXPECT_EQ(Convert().result, ConversionResult::kCreateRun);
}

TEST_F(ConversionTest, NotATextACancelledPickOrNoCadProgramEndQuietly) {
  cad_.entities[42].className = "AcDbMText";
  ConversionOutcome outcome = Convert();
  EXPECT_EQ(outcome.result, ConversionResult::kNotAText);
  EXPECT_EQ(outcome.objectName, "AcDbMText");
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));

  cad_.picked.reset();
  window_.events.clear();
  outcome = Convert();
  EXPECT_EQ(outcome.result, ConversionResult::kNotPicked);
  ASSERT_TRUE(outcome.pickError);
  // The cancelled pick is handed back in the outcome and not thrown, with the program's error name
  // kept for the caller.
  EXPECT_EQ(outcome.pickError->Name(), automation::kCancelledError);
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));

  cad_.running = false;
  cad_.log.clear();
  window_.events.clear();
  EXPECT_EQ(Convert().result, ConversionResult::kNotRunning);
  // Without a running program the window is not minimized, yet the restore is still called, so
  // restoring must not depend on an earlier minimize.
  EXPECT_EQ(cad_.log, (Log{"IsAutoCadRunning", "restore"}));
  EXPECT_FALSE(window_.fields);
  EXPECT_TRUE(window_.activeDuringCreate.empty());
}

TEST_F(ConversionTest, AFailedCreateRunLeavesTheRequestInactiveAndTheWindowRestored) {
  window_.createFails = true;
  // The exception reaches the caller, but the flag is cleared and the window restored on the way.
  // A flag left set would turn the next ordinary insertion into a conversion.
  EXPECT_THROW(Convert(), std::runtime_error);
  EXPECT_EQ(window_.activeDuringCreate, std::vector<bool>{true});
  EXPECT_FALSE(request_.Active);
  EXPECT_EQ(window_.events.back(), "restore");
}

TEST_F(ConversionTest, AFailedReadIsAnErrorWithTheWindowRestored) {
  // The name is compared with the start of each call, so the request for the style table itself
  // already fails. That comes after the TEXT has been read and before any box is filled.
  cad_.failingCall = "TextStyles";
  EXPECT_THROW(Convert(), AutomationError);
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));
  EXPECT_FALSE(window_.fields);
}

}  // namespace
}  // namespace hollowtype::test
