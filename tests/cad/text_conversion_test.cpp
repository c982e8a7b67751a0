// The TEXT conversion against a CAD program played by the test: the window,
// the pick, the reads in their order, the boxes and the font, the request
// around the Create run.
#include "cad/text_conversion.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <stdexcept>

#include "fake_cad.h"

namespace hollowtype::test {
namespace {

using Log = std::vector<std::string>;

// The window as the conversion drives it; the Create command only records
// the request as it stands then.
class ConvertWindow final : public ConvertPort, public RecordingWindow {
 public:
  explicit ConvertWindow(ConvertRequest& request) : request_(request) {}
  bool yes = true;
  bool createFails = false;
  std::optional<ConvertFields> fields;
  std::optional<std::string> font;
  std::vector<bool> activeDuringCreate;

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
    font = typeface + (bold ? " bold" : "") + (italic ? " italic" : "");
  }
  void RunCreateCommand() override {
    Record("create");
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
    cad_.styles = {{"Standard", {"", false, false, 0, 0}},
                   {"TT_BOLDITALIC", {"IPAexMincho", true, true, 128, 17}},
                   {"TT_PLAIN", {"IPAexGothic", false, false, 128, 17}}};
    AutomationText text;
    text.textString = "袋文字";
    text.styleName = "TT_BOLDITALIC";
    text.height = 2.5;
    text.rotation = 30 * std::numbers::pi / 180;
    text.scaleFactor = 0.8;
    text.obliqueAngle = 15 * std::numbers::pi / 180;
    text.insertionPoint = {12.5, -3.25, 0.5};
    text.generationFlags = 0;
    cad_.entities[42] = {"AcDbText", "文字レイヤー", text, true};
    cad_.picked = 42;
  }
  AutomationText& Text() { return cad_.entities[42].text; }
  ConversionOutcome Convert() { return ConvertPickedText(connection_, window_, request_); }

  FakeCadProgram cad_;
  FakeConnection connection_;
  ConvertRequest request_;
  ConvertWindow window_;
};

TEST_F(ConversionTest, PicksReadsInOrderFillsTheWindowAndRunsTheCreateCommandWithTheRequestActive) {
  const ConversionOutcome outcome = Convert();
  EXPECT_EQ(outcome.result, ConversionResult::kCreateRun);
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
                           "Text.StyleName",
                           "Text.Layer",
                           "Text.InsertionPoint",
                           "Text.Rotation",
                           "Text.Height",
                           "Text.ScaleFactor",
                           "Text.ObliqueAngle",
                           "Text.TextString",
                           "Text.TextGenerationFlag",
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
  EXPECT_EQ(window_.activeDuringCreate, std::vector<bool>{true});
  EXPECT_FALSE(request_.Active);
  EXPECT_EQ(request_.ObjectId, 42);
  EXPECT_EQ(request_.LayerName, "文字レイヤー");
  EXPECT_EQ(request_.StyleName, "TT_BOLDITALIC");
  EXPECT_EQ(request_.InsertX, 12.5L);
  EXPECT_EQ(request_.InsertY, -3.25L);
  EXPECT_EQ(request_.RotationDegrees, static_cast<double>(Text().rotation * 57.29577951308232L));
  EXPECT_EQ(request_.ObliqueDegrees, static_cast<double>(Text().obliqueAngle * 57.29577951308232L));
  ASSERT_TRUE(window_.fields);
  EXPECT_EQ(window_.fields->heightText, "2.5");
  EXPECT_EQ(window_.fields->widthFactorText, "0.80");
  EXPECT_EQ(window_.fields->obliqueText, "15.0");
  EXPECT_EQ(window_.fields->text, "袋文字");
  EXPECT_EQ(window_.font, "IPAexMincho bold italic");
}

TEST_F(ConversionTest, APlainStyleGivesAPlainFont) {
  Text().styleName = "TT_PLAIN";
  Convert();
  EXPECT_EQ(window_.font, "IPAexGothic");
}

struct FieldsCase {
  const char* name;
  double height, widthFactor, obliqueDegrees;
  std::int32_t flags;
  const char* heightText;
  const char* widthFactorText;
  const char* obliqueText;
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class Fields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(Fields, CarryTheTextThroughTheWindowWithTheSignRules) {
  const FieldsCase& c = GetParam();
  ConvertRequest request;
  request.TextHeight = c.height;
  request.TextWidthFactor = c.widthFactor;
  request.ObliqueDegrees = c.obliqueDegrees;
  request.GenerationFlags = c.flags;
  const ConvertFields fields = FieldsFor(request);
  EXPECT_EQ(fields.heightText, c.heightText);
  EXPECT_EQ(fields.widthFactorText, c.widthFactorText);
  EXPECT_EQ(fields.obliqueText, c.obliqueText);
}

INSTANTIATE_TEST_SUITE_P(Table, Fields,
                         ::testing::Values(FieldsCase{"Plain", 2.5, 0.8, 0, 0, "2.5", "0.80", "0.0"},
                                           FieldsCase{"Mirrored", 2.5, 0.8, 0, 2, "2.5", "-0.80", "0.0"},
                                           FieldsCase{"UpsideDown", 2.5, 0.8, 0, 4, "-2.5", "0.80", "0.0"},
                                           FieldsCase{"Both", 2.5, 0.8, 0, 6, "-2.5", "-0.80", "0.0"},
                                           FieldsCase{"OtherBitsIgnored", 2.5, 1, 0, 1 | 8, "2.5", "1.00", "0.0"},
                                           FieldsCase{"CarriedWithTheirPrecision", 2.46, 0.876, 14.96, 0, "2.5", "0.88",
                                                      "15.0"},
                                           FieldsCase{"NegativeOblique", 10, 1, -12.34, 0, "10.0", "1.00", "-12.3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, AStyleNamedInAnotherCaseIsNoMatchAndAsksTheShxQuestion) {
  Text().styleName = "tt_plain";  // names compare exactly
  window_.yes = true;
  EXPECT_EQ(Convert().result, ConversionResult::kCreateRun);
  EXPECT_EQ(window_.events,
            (Log{"minimize", "question SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？", "fields", "create", "restore"}));
  EXPECT_FALSE(window_.font);  // the window keeps its TrueType font
  EXPECT_FALSE(request_.Active);
}

TEST_F(ConversionTest, AnShxStyleAnsweredNoChangesNothing) {
  Text().styleName = "Standard";
  window_.yes = false;
  EXPECT_EQ(Convert().result, ConversionResult::kShxDeclined);
  EXPECT_EQ(window_.events, (Log{"minimize", "question SHX ﾌｫﾝﾄです.TTF 袋文字に変換しますか？", "restore"}));
  EXPECT_FALSE(window_.fields);
  EXPECT_FALSE(request_.Active);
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
  EXPECT_EQ(outcome.pickError->Name(), automation::kCancelledError);
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));

  cad_.running = false;
  cad_.log.clear();
  window_.events.clear();
  EXPECT_EQ(Convert().result, ConversionResult::kNotRunning);
  EXPECT_EQ(cad_.log, (Log{"IsAutoCadRunning", "restore"}));
  EXPECT_FALSE(window_.fields);
  EXPECT_TRUE(window_.activeDuringCreate.empty());
}

TEST_F(ConversionTest, AFailedCreateRunLeavesTheRequestInactiveAndTheWindowRestored) {
  window_.createFails = true;
  EXPECT_THROW(Convert(), std::runtime_error);
  EXPECT_EQ(window_.activeDuringCreate, std::vector<bool>{true});
  EXPECT_FALSE(request_.Active);
  EXPECT_EQ(window_.events.back(), "restore");
}

TEST_F(ConversionTest, AFailedReadIsAnErrorWithTheWindowRestored) {
  cad_.failingCall = "TextStyles";
  EXPECT_THROW(Convert(), AutomationError);
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));
  EXPECT_FALSE(window_.fields);
}

}  // namespace
}  // namespace hollowtype::test
