// The window with a real drawing host on the test's session bus: drawing
// mode and the convert button end to end, the dialogs answered by the test,
// the saved drawing read back with ezdxf.
#include <signal.h>

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <cmath>
#include <thread>

#include "cad/bus_automation.h"
#include "cad_host.h"
#include "window/window_fixture.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A missing fact or a list that is too short gives NaN. Every comparison with NaN is false, so the
// EXPECT_NEAR, EXPECT_GT or EXPECT_LT around it fails and prints the facts, where an unchecked
// index would be undefined behaviour.
double Number(const EzdxfFacts& facts, const char* name, std::size_t index) {
  const auto found = facts.find(name);
  if (found == facts.end() || index >= found->second.size()) return std::nan("");
  return std::stod(found->second[index]);
}

// Records the window's minimizing and restoring as they happen.
class WindowStates final : public QObject {
 public:
  Strings states;
  // Qt sends the event after the state has changed, so isMinimized() already tells the new state;
  // everything that is not minimized is recorded as "normal". The cast relies on the parent being
  // the watched window, which Open() sees to. Returning false lets the event go on to the window.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      states.push_back(static_cast<QWidget*>(parent())->isMinimized() ? "minimized" : "normal");
    }
    return false;
  }
};

// Joins the window fixture with a CadHost and a connection to that host's ProgID. SetUp registers
// the host without starting it: each test makes the drawing, starts the host with its answers if
// it needs one running, and then opens the window.
class CadWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A failed assertion here skips the test body, but TearDown still runs; resetting the empty
    // host_ is harmless then.
    ASSERT_TRUE(bus && *bus) << "no D-Bus session bus: run the tests with scripts/run-tests.sh";
    host_ = std::make_unique<CadHost>();
    cad_ = std::make_unique<BusCadConnection>(host_->ProgId());
  }
  void TearDown() override {
    WindowTest::TearDown();
    // The host goes after the base fixture's teardown, so it is still there while that runs.
    host_.reset();
  }
  CadConnection& Cad() override { return *cad_; }

  TForm1& Open() {
    TForm1& form = OpenWindow();
    // The filter belongs to the window and is deleted with it, so states_ may be read only while
    // the window exists.
    states_ = new WindowStates;
    states_->setParent(&form);
    form.installEventFilter(states_);
    return form;
  }
  // Sets the lettering's height and text, and the test font for runs that
  // keep the window's font.
  void Letter(const QString& text, const QString& height = QStringLiteral("2.5")) {
    Type(Find<QLineEdit>("Edit1"), height);
    Type(Find<QLineEdit>("Edit4"), text);
  }
  fs::path DrawingModeFile() const { return folder_ / "hollowtype.dxf"; }

  std::unique_ptr<CadHost> host_;
  std::unique_ptr<BusCadConnection> cad_;
  WindowStates* states_ = nullptr;
};

TEST_F(CadWindowTest, OrdinaryInsertionOnTheCurrentLayerWhereThePointWasPickedAndTheBlockPurged) {
  ASSERT_FALSE(host_->MakeDrawing().empty());
  // The one answer is the insertion point, which the host is asked for during the click.
  ASSERT_TRUE(host_->Start(Strings{"5,7"}));
  Open();
  Letter(QStringLiteral("AB"));
  Click(Find<QPushButton>("Button2"));

  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
  EXPECT_EQ(states_->states, (Strings{"minimized", "normal"}));
  // added_frame holds the smallest u and v and then the largest u and v, measured from the point
  // given here. Lettering at the picked point therefore starts near 0, 0 and its top, at index 3,
  // lies near 2.5.
  const EzdxfFacts facts = host_->Read(5, 7, 0);
  EXPECT_EQ(facts.at("audit"), (Strings{"0", "0"})) << Describe(facts);
  EXPECT_EQ(facts.at("added_layers"), Strings{"文字レイヤー"}) << Describe(facts);
  // "A" from the picked point up to the typed height.
  EXPECT_NEAR(Number(facts, "added_frame", 0), 0, 0.2) << Describe(facts);
  EXPECT_NEAR(Number(facts, "added_frame", 1), 0, 0.05) << Describe(facts);
  EXPECT_NEAR(Number(facts, "added_frame", 3), 2.5, 0.05) << Describe(facts);
  // Just the two layout blocks are left, so the block used for the insertion is gone from the
  // saved drawing.
  EXPECT_EQ(facts.at("blocks"), (Strings{"*Model_Space", "*Paper_Space"})) << Describe(facts);
  EXPECT_TRUE(fs::exists(DrawingModeFile()));  // left beside the program
}

TEST_F(CadWindowTest, AQuotedCurrentLayerLosesItsQuotes) {
  ASSERT_FALSE(host_->MakeDrawing({"--quoted-layer"}).empty());
  ASSERT_TRUE(host_->Start(Strings{"0,0"}));
  Open();
  Letter(QStringLiteral("A"));
  Click(Find<QPushButton>("Button2"));
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  // The layer is the same as in an ordinary run, although the drawing was made with the quoted
  // one.
  EXPECT_EQ(host_->Read().at("added_layers"), Strings{"文字レイヤー"});
}

TEST_F(CadWindowTest, OfTwoBlocksNamedLikeTheProgramOnlyTheFirstIsPurged) {
  ASSERT_FALSE(host_->MakeDrawing({"--twin-blocks", "Hollowtype"}).empty());
  ASSERT_TRUE(host_->Start(Strings{"0,0"}));
  Open();
  Letter(QStringLiteral("A"));
  Click(Find<QPushButton>("Button2"));
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
  // The insertion redefined the first of them; the purge deleted it.
  EXPECT_EQ(host_->BlockNames(), (Strings{"*Model_Space", "*Paper_Space", "HOLLOWTYPE"}));
}

TEST_F(CadWindowTest, WithoutARunningCadProgramCreateAndConvertSaySoAndWriteNothing) {
  ASSERT_FALSE(host_->MakeDrawing().empty());  // registered, never started
  Open();
  Letter(QStringLiteral("A"));
  for (const char* button : {"Button2", "Button3"}) {
    // Cleared for each button, so the count below covers this click alone.
    dialogs_.errors.clear();
    Click(Find<QPushButton>(button));
    ASSERT_EQ(dialogs_.errors.size(), 1u) << button;
    EXPECT_TRUE(dialogs_.errors[0].contains(QStringLiteral("DXFOUT にチェックを入れて"))) << button;
  }
  EXPECT_TRUE(dialogs_.messages.empty());
  // Neither a minimized window nor a drawing file: both buttons give up before they take either
  // step.
  EXPECT_TRUE(states_->states.empty());
  EXPECT_FALSE(fs::exists(DrawingModeFile()));
}

TEST_F(CadWindowTest, AnUnregisteredProgIdIsShownInTheErrorBox) {
  // Replaced before the window opens, because Cad() hands out a reference to the object that this
  // assignment destroys.
  cad_ = std::make_unique<BusCadConnection>("HollowtypeTest.NeverRegistered");
  Open();
  Letter(QStringLiteral("A"));
  Click(Find<QPushButton>("Button2"));
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].toStdString().find("HollowtypeTest.NeverRegistered"), std::string::npos)
      << dialogs_.errors[0].toStdString();
  dialogs_.errors.clear();
  Click(Find<QPushButton>("Button3"));
  // The second button reports the failure by itself; the first error was cleared above.
  ASSERT_EQ(dialogs_.errors.size(), 1u);
}

TEST_F(CadWindowTest, AHostKilledWhileTheWindowWaitsEndsTheRunWithAnError) {
  ASSERT_FALSE(host_->MakeDrawing().empty());
  ASSERT_TRUE(host_->Start(std::nullopt));  // waits for a point that never comes
  Open();
  Letter(QStringLiteral("A"));
  // The click below does not return until the run has ended, so the kill has to come from a second
  // thread, started beforehand. It waits for the prompt in the host's output, so that the host
  // dies while the window waits for the point and not earlier.
  std::thread killer([this] {
    WaitFor([this] { return host_->Process().Output().find("挿入点を指定") != std::string::npos; });
    // SIGKILL cannot be caught, so the host has no chance to answer the open call or to shut down
    // in order.
    host_->Process().Stop(SIGKILL);
  });
  Click(Find<QPushButton>("Button2"));
  killer.join();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_NE(dialogs_.errors[0].toStdString().find("CAD プログラムが終了したか、応答しません。"), std::string::npos)
      << dialogs_.errors[0].toStdString();
  // The window comes back after a failed run too.
  EXPECT_EQ(states_->states, (Strings{"minimized", "normal"}));
  // The drawing file stays on disk after the failed run.
  EXPECT_TRUE(fs::exists(DrawingModeFile()));
}

// One TEXT of the drawing picked and converted: what the window's boxes say
// afterwards, whether the TEXT was replaced, and where the lettering lies in
// the TEXT's own frame (u along the baseline, v up from it).
struct ConversionCase {
  const char* name;
  const char* text;       // the case of cad_drawing.py
  bool yes;               // the answer to the SHX question
  const char* heightBox;  // 文字高さ afterwards
  const char* widthBox;   // 横幅係数 afterwards
  bool replaced;          // the TEXT deleted and lettering inserted
  double x, y, degrees;   // the TEXT's insertion point and rotation
  int uSign, vSign;       // where the lettering extends: +1 right/up of the point, -1 left/down
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

// CadWindowTest already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CadConversion : public CadWindowTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CadConversion, ReplacesTheTextWithLetteringInItsPlace) {
  const ConversionCase& c = GetParam();
  const auto handles = host_->MakeDrawing();
  // Covers a failed MakeDrawing as well, whose map is empty, and makes the at() calls below sure
  // to find the handle.
  ASSERT_TRUE(handles.contains(c.text));
  ASSERT_TRUE(host_->Start(Strings{handles.at(c.text)}));
  TForm1& form = Open();
  // The dialogs are answered from these fields, so the font has to be set before Button1 is
  // clicked and the SHX answer before Button3.
  dialogs_.font = QFont(QStringLiteral("IPAexGothic"));
  Click(Find<QPushButton>("Button1"));
  dialogs_.yes = c.yes;
  Click(Find<QPushButton>("Button3"));

  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
  EXPECT_EQ(states_->states, (Strings{"minimized", "normal"}));
  // Holds for refused conversions too: the conversion state must not leak into the next run.
  EXPECT_FALSE(form.Conversion().Active);
  EXPECT_EQ(form.Edit1->text().toStdString(), c.heightBox);
  EXPECT_EQ(form.Edit2->text().toStdString(), c.widthBox);
  const EzdxfFacts facts = host_->Read(c.x, c.y, c.degrees);
  EXPECT_EQ(facts.at("audit"), (Strings{"0", "0"})) << Describe(facts);
  // For a refused TEXT, success means an unchanged drawing; the boxes checked above then show
  // 200.0 and 1.0. The frame and the signs of such a case play no part.
  if (!c.replaced) {
    EXPECT_TRUE(facts.at("removed").empty()) << Describe(facts);
    EXPECT_TRUE(facts.at("added").empty()) << Describe(facts);
    return;
  }
  EXPECT_EQ(facts.at("removed"), Strings{handles.at(c.text)}) << Describe(facts);
  // Converted lettering goes on ANNO here, not on the 文字レイヤー of the ordinary insertions.
  EXPECT_EQ(facts.at("added_layers"), Strings{"ANNO"}) << Describe(facts);
  EXPECT_EQ(facts.at("blocks"), (Strings{"*Model_Space", "*Paper_Space"})) << Describe(facts);
  // The lettering starts at the TEXT's point and reaches the TEXT's height
  // up or down from it, to the right or left of it.
  const double minU = Number(facts, "added_frame", 0), minV = Number(facts, "added_frame", 1);
  const double maxU = Number(facts, "added_frame", 2), maxV = Number(facts, "added_frame", 3);
  // The box is negative for upside-down lettering: -2.5 stands for a height of 2.5 downwards.
  const double height = std::fabs(std::stod(c.heightBox));
  if (c.uSign > 0) {
    EXPECT_NEAR(minU, 0, 0.2) << Describe(facts);
    // The far end depends on the letters' widths, so it is just required to lie farther out than
    // the height.
    EXPECT_GT(maxU, height) << Describe(facts);
  } else {
    EXPECT_NEAR(maxU, 0, 0.2) << Describe(facts);
    EXPECT_LT(minU, -height) << Describe(facts);
  }
  // (Round letters overshoot the height of "A" and the baseline a little.)
  EXPECT_NEAR(c.vSign > 0 ? maxV : -minV, height, 0.1) << Describe(facts);
  // For UpsideDown vSign is -1: the lettering hangs from the baseline, so -minV is about 2.5 and
  // maxV about 0.
  EXPECT_NEAR(c.vSign > 0 ? minV : maxV, 0, 0.1) << Describe(facts);
}

// A negative height box goes with vSign -1 and a negative width box with uSign -1, so "both"
// extends to the left and down from its point. Rotated30 still has both signs positive, because
// its extents are measured in a frame turned by the same 30 degrees. The two ShxStyle cases pick
// the same TEXT and differ in the answer: yes replaces it with a height of 2.0, no leaves it
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, CadConversion,
    ::testing::Values(ConversionCase{"Rotated30", "rotated", true, "2.5", "1.00", true, 100, 50, 30, 1, 1},
                      ConversionCase{"Mirrored", "mirrored", true, "2.5", "-0.80", true, 20, 10, 0, -1, 1},
                      ConversionCase{"UpsideDown", "upside_down", true, "-2.5", "0.80", true, 30, 10, 0, 1, -1},
                      ConversionCase{"MirroredAndUpsideDown", "both", true, "-2.5", "-0.80", true, 40, 10, 0, -1, -1},
                      ConversionCase{"ShxStyleYes", "shx", true, "2.0", "1.00", true, 70, 10, 0, 1, 1},
                      ConversionCase{"ShxStyleNo", "shx", false, "200.0", "1.0", false, 0, 0, 0, 1, 1},
                      ConversionCase{"NoSuchStyleAsShx", "no_such_style", true, "2.0", "1.00", true, 80, 10, 0, 1, 1},
                      ConversionCase{"MText", "mtext", true, "200.0", "1.0", false, 0, 0, 0, 1, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CadWindowTest, TheStylesFontAndItsBoldAndItalicBecomeTheLetteringFont) {
  const auto handles = host_->MakeDrawing();
  // The host takes the answers in order, one pick for each click of Button3.
  ASSERT_TRUE(host_->Start(Strings{handles.at("bold_italic"), handles.at("plain")}));
  TForm1& form = Open();
  Click(Find<QPushButton>("Button3"));
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_EQ(form.GlyphCanvasFont().faceName, "IPAexMincho");
  EXPECT_TRUE(form.GlyphCanvasFont().bold);
  EXPECT_TRUE(form.GlyphCanvasFont().italic);
  EXPECT_TRUE(form.Edit4->font().bold() && form.Edit4->font().italic());
  EXPECT_EQ(form.Label4->text().toStdString(), "FontName : IPAexMincho");
  // After the conversion the session names the layer of the ordinary insertions.
  EXPECT_EQ(form.Session().layerName, "文字レイヤー");

  Click(Find<QPushButton>("Button3"));  // a plain style clears bold and italic
  EXPECT_EQ(form.GlyphCanvasFont().faceName, "IPAexGothic");
  EXPECT_FALSE(form.GlyphCanvasFont().bold || form.GlyphCanvasFont().italic);
  EXPECT_FALSE(form.Edit4->font().bold() || form.Edit4->font().italic());
  // Both originals are gone, so the second conversion deleted its own TEXT and did not stop at the
  // first.
  EXPECT_EQ(host_->Read().at("removed"), (Strings{handles.at("bold_italic"), handles.at("plain")}));
}

TEST_F(CadWindowTest, ACancelledPickOrAnEmptyTextChangesNothing) {
  const auto handles = host_->MakeDrawing();
  // The empty answer stands for a cancelled pick; the second one picks a TEXT without characters.
  ASSERT_TRUE(host_->Start(Strings{"", handles.at("empty")}));
  TForm1& form = Open();
  // Values that a conversion would overwrite, so that finding them again proves the cancelled run
  // left the boxes alone.
  Letter(QStringLiteral("kept"), QStringLiteral("9.0"));
  Click(Find<QPushButton>("Button3"));  // cancelled
  EXPECT_EQ(form.Edit4->text().toStdString(), "kept");
  EXPECT_EQ(form.Edit1->text().toStdString(), "9.0");
  Click(Find<QPushButton>("Button3"));  // the empty TEXT: the Create run draws nothing
  // The empty text does reach the box, in contrast to the cancelled pick.
  EXPECT_EQ(form.Edit4->text().toStdString(), "");
  EXPECT_FALSE(form.Conversion().Active);
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_TRUE(dialogs_.messages.empty());
  // Each of the two runs minimizes the window and brings it back, although neither draws anything.
  EXPECT_EQ(states_->states, (Strings{"minimized", "normal", "minimized", "normal"}));
  const EzdxfFacts facts = host_->Read();
  EXPECT_TRUE(facts.at("removed").empty()) << Describe(facts);
  EXPECT_TRUE(facts.at("added").empty());
}

TEST_F(CadWindowTest, InDxfModeTheConversionAsksForAFileAndKeepsTheText) {
  const auto handles = host_->MakeDrawing();
  // The conversion in DXF mode uses up the handle alone, as it asks for no point; "3,4" is left
  // for the later run in drawing mode.
  ASSERT_TRUE(host_->Start(Strings{handles.at("plain"), "3,4"}));
  TForm1& form = Open();
  Click(Find<QCheckBox>("CheckBox1"));
  // Set before the click, because the save dialog is answered from it during the run.
  dialogs_.savePath = folder_ / "converted.DXF";
  Click(Find<QPushButton>("Button3"));
  EXPECT_EQ(dialogs_.presetNames, std::vector<QString>{QStringLiteral("ABC.DXF")});
  EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("DXFﾌｧｲﾙを作成しました. ")});
  EXPECT_TRUE(fs::exists(folder_ / "converted.DXF"));
  EXPECT_TRUE(host_->Read().at("removed").empty());
  EXPECT_FALSE(form.Conversion().Active);

  // A later run in drawing mode is an ordinary one.
  Click(Find<QCheckBox>("CheckBox1"));
  // Nothing is typed before this click: the boxes still hold what the conversion put there.
  Click(Find<QPushButton>("Button2"));
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  const EzdxfFacts facts = host_->Read(3, 4, 0);
  // Had the conversion still been active, this run would have deleted the TEXT picked earlier and
  // not used the ordinary layer.
  EXPECT_TRUE(facts.at("removed").empty()) << Describe(facts);
  EXPECT_EQ(facts.at("added_layers"), Strings{"文字レイヤー"}) << Describe(facts);
  EXPECT_NEAR(Number(facts, "added_frame", 1), 0, 0.1) << Describe(facts);
}

}  // namespace
}  // namespace hollowtype::test
