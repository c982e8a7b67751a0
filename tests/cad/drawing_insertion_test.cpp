// The running CAD program as the target of a Create run in drawing mode,
// against a CAD program played by the test: the layer, the session, the two
// insertions, the wait and the purge, exactly as the calls go.
#include "cad/drawing_insertion.h"

#include <gtest/gtest.h>

#include <ostream>

#include "cad/insert_commands.h"
#include "fake_cad.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Program, window and waiting write into the one log of `cad_`, so the order between automation
// calls, window changes and sleeps can be compared in a single list, while `window_.events` holds
// the window's share alone.
class CadTargetTest : public ::testing::Test {
 protected:
  CadTargetTest() : connection_(cad_) {
    window_.log = &cad_.log;
    // The file has to exist before an insertion starts, because a missing one is reported and ends
    // the run with nothing sent. Its bytes are not read as a drawing here.
    file_ = folder_ / "hollowtype.dxf";
    WriteFileBytes(file_, "lettering");
  }

  // Each call builds a new target over the same program, window and request, so a second target
  // starts without a session but finds whatever the first one changed.
  std::unique_ptr<CadDrawingTarget> Target() {
    return std::make_unique<CadDrawingTarget>(
        CadTargetContext{connection_, window_, request_, desktop_, [this](std::chrono::milliseconds time) {
                           // Nothing really waits: the time is noted in milliseconds and a "sleep"
                           // entry marks its place among the calls.
                           sleeps_.push_back(time.count());
                           cad_.log.push_back("sleep");
                         }});
  }
  // The log from the first call named `call` on.
  Log From(const std::string& call) const {
    // The entry has to match in full, argument included. When it is absent, `first` is the end and
    // the result is an empty log, which then fails the comparison.
    const auto first = std::find(cad_.log.begin(), cad_.log.end(), call);
    return Log(first, cad_.log.end());
  }

  ScratchFolder folder_;
  fs::path file_;
  FakeCadProgram cad_;
  FakeConnection connection_;
  RecordingWindow window_;
  ConvertRequest request_;
  NoDesktopWindows desktop_;
  std::vector<long> sleeps_;
};

struct LayerCase {
  const char* name;
  // The variable may answer with text or with a number, so the case keeps the variant value and
  // not a string.
  AutomationValue clayer;
  const char* layer;
};

// GoogleTest finds this by its name and prints the case's name in a failure in place of the raw
// bytes.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class CurrentLayer : public CadTargetTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(CurrentLayer, IsTheCadProgramsLayerWithoutItsQuotes) {
  cad_.currentLayer = GetParam().clayer;
  EXPECT_EQ(Target()->ReadCurrentLayer(), GetParam().layer);
}

// Tracing two rows: `"ABC` contains a quote, so its first character (the quote) and its last (the
// C) go, leaving AB. For a lone quote nothing is left, and an empty name becomes layer 0. A number
// such as 5 is turned into its text.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrentLayer,
    ::testing::Values(LayerCase{"Plain", std::string("文字レイヤー"), "文字レイヤー"},
                      LayerCase{"Quoted", std::string("\"文字レイヤー\""), "文字レイヤー"},
                      // A quote anywhere drops the first and the last character, whatever they are.
                      LayerCase{"QuoteInside", std::string("層\"A\"名"), "\"A\""},
                      LayerCase{"QuoteAtOneEnd", std::string("\"ABC"), "AB"},
                      LayerCase{"OnlyQuotesIsLayerZero", std::string("\"\""), "0"},
                      LayerCase{"OneQuoteIsLayerZero", std::string("\""), "0"},
                      LayerCase{"NumberAsText", std::int32_t{5}, "5"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The session is not opened here, so each of the two calls asks again whether the program runs,
// which is why the same entry stands in the log twice.
TEST_F(CadTargetTest, WithoutACadProgramTheLayerIsZeroAndNothingIsInserted) {
  cad_.running = false;
  const auto target = Target();
  EXPECT_EQ(target->ReadCurrentLayer(), "0");
  target->InsertIntoDrawing(file_);
  EXPECT_EQ(target->Result(), InsertionResult::kNotRunning);
  // The extra parentheses are needed because the preprocessor would take the commas inside the
  // braces for separators between macro arguments.
  EXPECT_EQ(cad_.log, (Log{"IsAutoCadRunning", "IsAutoCadRunning"}));  // no attach, no message, no minimize
}

TEST_F(CadTargetTest, OrdinaryInsertionWaitsThenPurgesTheBlockWithTheWindowMinimized) {
  cad_.currentLayer = std::string("A-TEXT");
  // The matching block stands last, so the search has to pass two others before it finds one to
  // delete.
  cad_.blocks = {{"*Model_Space"}, {"MARK"}, {"HOLLOWTYPE"}};
  // Two busy answers mean three polls: busy, busy, idle. With 200 ms before each, that makes the
  // three sleeps checked below.
  cad_.busyPollsAfterCommand = 2;
  const auto target = Target();
  EXPECT_EQ(target->ReadCurrentLayer(), "A-TEXT");
  target->InsertIntoDrawing(file_);

  EXPECT_EQ(target->Result(), InsertionResult::kInserted);
  // The path stands in quotes and each \r acts as the Enter key. Scale 1 and rotation 0 are given
  // ahead, and the command carries no insertion point.
  EXPECT_EQ(cad_.commands, Log{"-INSERT \"" + file_.string() + "\"\rS 1 R 0 E Y\r"});
  EXPECT_EQ(From("IsAutoCadRunning"),
            (Log{"IsAutoCadRunning", "Attach", "ActiveDocument", "GetVariable CLAYER",
                 // the insertion reuses the session opened for the layer
                 "IsAutoCadRunning", "minimize", "MainWindowHandle", "BringToForeground 4711", "SendCommand",
                 // a fresh state object for every poll, 200 ms before each
                 "sleep", "GetAcadState", "IsQuiescent", "sleep", "GetAcadState", "IsQuiescent", "sleep",
                 "GetAcadState", "IsQuiescent",
                 // the first block whose name matches in ASCII upper case, taken again and deleted
                 "Blocks", "Blocks.Count", "Blocks.Item 0", "Block.Name", "Blocks.Item 1", "Block.Name",
                 "Blocks.Item 2", "Block.Name", "Blocks.Item 2", "Block.Delete HOLLOWTYPE", "restore"}));
  EXPECT_EQ(sleeps_, (std::vector<long>{200, 200, 200}));
  EXPECT_EQ(cad_.statesMade, 3);
  // Reading the layer and inserting through one target attach once, although both ask whether the
  // program is running.
  EXPECT_EQ(cad_.attachments, 1);
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));
}

TEST_F(CadTargetTest, EveryRunOpensItsOwnSession) {
  // The session belongs to the target, so two targets attach twice even though the program stays
  // the same throughout.
  for (int run = 0; run < 2; ++run) {
    const auto target = Target();
    target->ReadCurrentLayer();
    target->InsertIntoDrawing(file_);
  }
  EXPECT_EQ(cad_.attachments, 2);
}

// `purged` decides both the expected result and whether a message follows, and `left` lists the
// names that must remain, in their order.
struct PurgeCase {
  const char* name;
  std::vector<FakeCadProgram::Block> blocks;
  bool purged;
  std::vector<std::string> left;
};

void PrintTo(const PurgeCase& c, std::ostream* os) { *os << c.name; }

class Purge : public CadTargetTest, public ::testing::WithParamInterface<PurgeCase> {};

// A failed purge does not undo the insertion. It changes the result and adds a message, and that
// message comes after "restore", so it is shown with the main window back on the screen.
TEST_P(Purge, DeletesOnlyTheFirstMatchOrSaysThePurgeFailed) {
  cad_.blocks = GetParam().blocks;
  const auto target = Target();
  target->InsertIntoDrawing(file_);
  std::vector<std::string> left;
  for (const auto& block : cad_.blocks) left.push_back(block.name);
  EXPECT_EQ(left, GetParam().left);
  EXPECT_EQ(target->Result(), GetParam().purged ? InsertionResult::kInserted : InsertionResult::kPurgeFailed);
  // The failure is told once the window is back.
  const Log expected =
      GetParam().purged ? Log{"minimize", "restore"} : Log{"minimize", "restore", "message PURGE に失敗しました. "};
  EXPECT_EQ(window_.events, expected);
}

// "hollowtype2" shows that the whole name must match, not just its beginning. In the refused case
// the first match cannot be deleted and the second could be, yet both remain: the search does not
// go on after a refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, Purge,
    ::testing::Values(
        PurgeCase{"SameCase", {{"hollowtype"}}, true, {}}, PurgeCase{"OtherCase", {{"A"}, {"HollowType"}}, true, {"A"}},
        PurgeCase{"TwoMatchesOnlyTheFirst", {{"HOLLOWTYPE"}, {"hollowtype"}}, true, {"hollowtype"}},
        PurgeCase{"NoMatch", {{"*Model_Space"}, {"hollowtype2"}}, false, {"*Model_Space", "hollowtype2"}},
        PurgeCase{"NoBlocks", {}, false, {}},
        PurgeCase{"DeletionRefused", {{"HOLLOWTYPE", false}, {"hollowtype"}}, false, {"HOLLOWTYPE", "hollowtype"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CadTargetTest, OnlyAsciiLettersAreUpperCasedForThePurge) {
  cad_.blocks = {{"ÄRGER"}, {"Ärger"}};
  FakeConnection connection(cad_);
  AutoCadSession session;
  // The session's document is there only once `Open` has attached, so this has to precede both
  // purges.
  session.Open(connection);
  // "ä" is not "Ä": no block matches.
  EXPECT_FALSE(PurgeBlockByName(*session.document, "ärger"));
  // "Ärger" is "ÄRGER" in ASCII upper case: the first block goes.
  EXPECT_TRUE(PurgeBlockByName(*session.document, "Ärger"));
  // A fatal check, since reading element 0 of an empty list below would be undefined.
  ASSERT_EQ(cad_.blocks.size(), 1u);
  EXPECT_EQ(cad_.blocks[0].name, "Ärger");
}

TEST_F(CadTargetTest, ConversionInsertsAtTheTextsPlaceThenDeletesTheText) {
  cad_.entities[77] = {};
  // This flag switches the target from the ordinary insertion to the conversion, which takes its
  // layer, place and rotation from the request.
  request_.Active = true;
  request_.ObjectId = 77;
  request_.Text.rotationDegrees = 90;
  request_.Text.x = 12.5;
  request_.Text.y = -3;
  request_.Text.layer = "L";
  const auto target = Target();
  EXPECT_EQ(target->ReadCurrentLayer(), "L");
  EXPECT_TRUE(cad_.log.empty());  // the TEXT's layer, without asking the CAD program
  target->InsertIntoDrawing(file_);

  // The target clears the flag itself, so a later run with the same request would be an ordinary
  // insertion again.
  EXPECT_FALSE(request_.Active);
  // The star before the path makes AutoCAD insert the drawing's separate objects instead of a
  // block, so no purge follows. The answers after it are the point 12.5,-3, the scale 1 and the
  // rotation 90.
  EXPECT_EQ(cad_.commands, Log{"-INSERT \"*" + file_.string() + "\"\r12.5,-3\r1\r90\r"});
  // With no busy polls set, the first poll already finds the program idle. The old TEXT is deleted
  // only after that, once the insertion has been carried out.
  EXPECT_EQ(From("IsAutoCadRunning"),
            (Log{"IsAutoCadRunning", "Attach", "ActiveDocument", "MainWindowHandle", "BringToForeground 4711",
                 "SendCommand", "sleep", "GetAcadState", "IsQuiescent", "ObjectIdToObject 77", "Entity.Delete 77"}));
  EXPECT_TRUE(cad_.entities.empty());
  EXPECT_TRUE(window_.events.empty());  // the conversion keeps the window as it is
  EXPECT_EQ(target->Result(), InsertionResult::kInserted);
}

// An aligned TEXT's lettering goes to its alignment point; one between two
// points to their middle, turned along them.
TEST_F(CadTargetTest, ConversionInsertsAnAlignedTextWhereItIsAligned) {
  struct Case {
    int horizontal, vertical;
    const char* at;
  };
  // Right/top takes the alignment point 7,8 and keeps the rotation of 90. Fit lies between 2,2.5
  // and 7,7.5: the middle is 4.5,5, and a run of 5 with a rise of 5 gives 45 degrees, which
  // replaces the 90.
  for (const Case& c : {Case{kTextRight, kTextTop, "7,8\r1\r90"}, Case{kTextFit, kTextBaseline, "4.5,5\r1\r45"}}) {
    // The previous round deleted the entity and left its command in the list, so both are set up
    // afresh.
    cad_.entities[77] = {};
    cad_.commands.clear();
    request_.Active = true;
    request_.ObjectId = 77;
    request_.Text.rotationDegrees = 90;
    request_.Text.x = 2, request_.Text.y = 2.5;
    request_.Text.alignX = 7, request_.Text.alignY = 7.5 + 0.5;
    request_.Text.horizontalAlignment = c.horizontal;
    request_.Text.verticalAlignment = c.vertical;
    // Lowers the second point from 8 to 7.5, so that rise and run are equal and the angle comes
    // out as a whole 45.
    if (c.horizontal == kTextFit) request_.Text.alignY = 7.5;
    Target()->InsertIntoDrawing(file_);
    EXPECT_EQ(cad_.commands, Log{"-INSERT \"*" + file_.string() + "\"\r" + c.at + "\r"});
  }
}

TEST_F(CadTargetTest, AConvertedTextThatCannotBeDeletedIsLeftSilently) {
  // The two rounds fail at different calls: without the entity the lookup by id throws, and with
  // an undeletable one its deletion does. Neither changes the result or shows a message.
  for (const bool exists : {false, true}) {
    cad_.entities.clear();
    if (exists) cad_.entities[77].deletable = false;
    // Has to be set in each round, because the insertion clears it.
    request_.Active = true;
    request_.ObjectId = 77;
    const auto target = Target();
    target->InsertIntoDrawing(file_);
    EXPECT_EQ(target->Result(), InsertionResult::kInserted);
    EXPECT_TRUE(window_.events.empty());
  }
}

TEST_F(CadTargetTest, AMissingFileIsReportedAndNothingSent) {
  const auto target = Target();
  target->InsertIntoDrawing(folder_ / "missing.dxf");
  EXPECT_EQ(target->Result(), InsertionResult::kFileMissing);
  // The message is the only event, so the file is looked for before the window would be minimized.
  EXPECT_EQ(window_.events, Log{"message DXFファイルの作成に失敗しました. "});
  EXPECT_TRUE(cad_.commands.empty());
}

TEST_F(CadTargetTest, AFailedCallEndsTheRunWithTheWindowRestored) {
  // The first poll after the command fails, at a point where the window is already minimized and
  // the command already sent.
  cad_.failingCall = "GetAcadState";
  const auto target = Target();
  try {
    target->InsertIntoDrawing(file_);
    // Reached only if the insertion returns normally. The plain try block is used so that the
    // error's text can be compared too.
    FAIL() << "no error";
  } catch (const AutomationError& error) {
    EXPECT_EQ(std::string(error.what()), "GetAcadState に失敗しました");
  }
  EXPECT_EQ(window_.events, (Log{"minimize", "restore"}));
  EXPECT_TRUE(fs::exists(file_));  // the file stays
}

TEST_F(CadTargetTest, APathThatWouldChangeTheCommandIsRefused) {
  // A quote would end the quoted path early, and a carriage return or line feed acts as Enter, so
  // the rest of the name would be taken as further input to the command.
  for (const char* name : {"a\"b.dxf", "a\rb.dxf", "a\nb.dxf"}) {
    const fs::path file = folder_ / name;
    // The file is really there, so the exception comes from its name and not from the check for a
    // missing file.
    WriteFileBytes(file, "lettering");
    cad_.commands.clear();
    EXPECT_THROW(Target()->InsertIntoDrawing(file), CommandPathError) << name;
    EXPECT_TRUE(cad_.commands.empty());
  }
  // The builder of the conversion's command refuses such a path on its own, and needs no existing
  // file to do so.
  EXPECT_THROW(ConversionInsertCommand("/x/\"y.dxf", 0, 0, 0), CommandPathError);
}

// A desktop of the test's: IntelliCAD's window, with or without its client area.
class FakeDesktop final : public DesktopWindows {
 public:
  bool withChild = true;
  // Windows in the order they were raised; a probe that finds nothing must leave this unchanged.
  std::vector<DesktopWindow> raised;
  std::optional<DesktopWindow> FindTopLevelWindow(std::string_view className) override {
    // 7 and 8 are arbitrary handles. They differ so that raising the child in place of the main
    // window would be noticed.
    if (className == "IntelliCADApplicationWindow") return 7;
    return std::nullopt;
  }
  std::optional<DesktopWindow> FindChildWindow(DesktopWindow parent, std::string_view className) override {
    if (withChild && parent == 7 && className == "MDIClient") return 8;
    return std::nullopt;
  }
  void BringToForeground(DesktopWindow window) override { raised.push_back(window); }
};

TEST(IntelliCadProbe, RaisesTheWindowOnlyWithItsClientArea) {
  FakeDesktop desktop;
  EXPECT_TRUE(ProbeIntelliCad(desktop));
  EXPECT_EQ(desktop.raised, std::vector<DesktopWindow>{7});
  desktop.withChild = false;
  EXPECT_FALSE(ProbeIntelliCad(desktop));
  // Still the one entry from the first probe: without the client area the window is found but not
  // raised.
  EXPECT_EQ(desktop.raised.size(), 1u);
  NoDesktopWindows none;
  EXPECT_FALSE(ProbeIntelliCad(none));
}

}  // namespace
}  // namespace hollowtype::test
