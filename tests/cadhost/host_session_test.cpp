// The drawing host as a separate process on the test's session bus (a
// private bus: scripts/run-tests.sh runs the tests under dbus-run-session),
// driven through the typed client of the automation channel.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <numbers>

#include "automation/automation_client.h"
#include "automation/automation_protocol.h"
#include "automation/automation_registry.h"
#include "cadhost/host_process.h"
#include "drawing/ezdxf_facts.h"
#include "drawing/lettering_fixture.h"
#include "tools/run_command.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::WaitFor;

std::string Lettering() { return test::SquareLettering("文字レイヤー"); }

// The host's own command line: its messages in the user's language, one line
// for a wrong option, its version and its help.
TEST(HostCommandLine, SpeaksTheUsersLanguage) {
  const std::string host = test::ShellQuote(HOLLOWTYPE_CADHOST);
  const std::string english = "env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 " + host;
  const std::string japanese = "env -i PATH=/usr/bin:/bin LANG=ja_JP.UTF-8 " + host;
  struct Case {
    std::string command;
    int status;
    std::string output;  // all of it, or its start when it ends in "..."
  };
  const Case cases[] = {
      {english + " --frobnicate", 2,
       "hollowtype-cadhost: Unknown option: --frobnicate  (--help shows how to use it)\n"},
      {japanese + " --frobnicate", 2,
       "hollowtype-cadhost: 不明なオプションです: --frobnicate  (--help で使い方を表示)\n"},
      {english, 2, "hollowtype-cadhost: Give the drawing file.  (--help shows how to use it)\n"},
      {english + " --version", 0, "hollowtype-cadhost 1...."},
      {english + " --help", 0, "Usage: hollowtype-cadhost [--progid PROGID] ..."},
      {japanese + " --help", 0, "使い方: hollowtype-cadhost [--progid PROGID] ..."},
  };
  for (const Case& c : cases) {
    const test::CommandResult result = test::RunCommand(c.command);
    EXPECT_EQ(result.status, c.status) << c.command << "\n" << result.output;
    if (c.output.ends_with("...")) {
      EXPECT_EQ(result.output.rfind(c.output.substr(0, c.output.size() - 3), 0), 0u) << result.output;
    } else {
      EXPECT_EQ(result.output, c.output) << c.command;
    }
  }
}

int uniqueNumber = 0;

class HostSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(bus && *bus) << "no D-Bus session bus: run the tests with scripts/run-tests.sh, which starts one "
                                "(dbus-run-session -- ctest …)";
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (folder_ / "none").c_str(), 1);
    progId_ = "HollowtypeTest.Host" + std::to_string(::getpid()) + "." + std::to_string(++uniqueNumber);
    ASSERT_TRUE(test::MakeFixtureDrawings(folder_.Path())) << "ezdxf could not make the fixture drawings";
    lettering_ = folder_ / "lettering.dxf";
    test::WriteFileBytes(lettering_, Lettering());
    ChildProcess registration(HOLLOWTYPE_CADHOST, {"--register", "--progid", progId_}, folder_.Path());
    ASSERT_TRUE(WaitFor([&] { return !registration.Running(); }));
    ASSERT_EQ(registration.Stop(SIGTERM), 0) << registration.Errors();
    registration_ = FindClassRegistration(progId_);
  }

  // Starts the host on a copy of a fixture drawing and waits until it owns its name.
  void StartHost(const std::string& fixture = "fixture_r2010.dxf", std::vector<std::string> options = {}) {
    original_ = folder_ / fixture;
    drawing_ = folder_ / ("open-" + fixture);
    fs::copy_file(original_, drawing_, fs::copy_options::overwrite_existing);
    options.insert(options.end(), {"--progid", progId_, drawing_.string()});
    // English messages, whatever the language of the test run.
    host_ = std::make_unique<ChildProcess>(HOLLOWTYPE_CADHOST, options, folder_.Path(),
                                           std::map<std::string, std::string>{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}});
    ASSERT_TRUE(WaitFor([&] { return !host_->Running() || IsClassRunning(registration_); }));
    ASSERT_TRUE(host_->Running()) << host_->Errors();
    application_.emplace(AttachToRunningObject(registration_));
    document_.emplace(application_->ActiveDocument());
  }

  bool Idle() const { return application_->GetAcadState().IsQuiescent() == automation::kVariantTrue; }

  test::EzdxfFacts Changes() {
    test::EzdxfFacts facts = test::CompareWithEzdxf(original_, drawing_);
    EXPECT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
    EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
    return facts;
  }

  // The object id of the fixture's TEXT with every property.
  std::int64_t FullTextId() {
    for (std::int64_t id = 1; id < 0x400; ++id) {
      try {
        RemoteEntity entity = document_->ObjectIdToObject(id);
        if (entity.ObjectName() == "AcDbText" && entity.TextString() == "袋文字 Full") return id;
      } catch (const AutomationError&) {
      }
    }
    return 0;
  }

  std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    const RemoteBlocks blocks = document_->Blocks();
    for (std::int32_t i = 0; i < blocks.Count(); ++i) names.push_back(blocks.Item(i).Name());
    return names;
  }

  test::ScratchFolder folder_;
  std::string progId_;
  ClassRegistration registration_;
  fs::path lettering_, original_, drawing_;
  std::unique_ptr<ChildProcess> host_;
  std::optional<RemoteApplication> application_;
  std::optional<RemoteDocument> document_;
};

TEST_F(HostSession, ApplicationDocumentAndVariables) {
  StartHost();
  EXPECT_NE(application_->MainWindowHandle(), 0);
  application_->BringToForeground(application_->MainWindowHandle());
  EXPECT_TRUE(Idle());
  EXPECT_EQ(AutomationValueText(document_->GetVariable("CLAYER")), "文字レイヤー");
  EXPECT_EQ(AutomationValueText(document_->GetVariable("acadver")), "AC1024");
  EXPECT_EQ(AutomationValueText(document_->GetVariable("INSBASE")), "0,0,0");
  try {
    document_->GetVariable("NOSUCHVARIABLE");
    FAIL();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Name(), automation::kFailedError);
    EXPECT_NE(std::string(error.what()).find("NOSUCHVARIABLE"), std::string::npos);
  }
}

TEST_F(HostSession, BlocksAndTextStyles) {
  StartHost();
  EXPECT_EQ(BlockNames(), (std::vector<std::string>{"*Model_Space", "*Paper_Space", "MARK", "Unused_Block"}));
  EXPECT_EQ(document_->Blocks().Item("mark").Name(), "MARK");
  EXPECT_THROW(document_->Blocks().Item(99), AutomationError);

  const RemoteTextStyles styles = document_->TextStyles();
  std::map<std::string, AutomationFont> fonts;
  for (std::int32_t i = 0; i < styles.Count(); ++i) fonts[styles.Item(i).Name()] = styles.Item(i).GetFont();
  EXPECT_EQ(fonts["TT_BOLDITALIC"].typeface, "IPAexMincho");
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].bold);
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].italic);
  EXPECT_EQ(fonts["TT_BOLDITALIC"].charset, 128);
  EXPECT_EQ(fonts["TT_PLAIN"].typeface, "IPAexGothic");
  EXPECT_FALSE(fonts["TT_PLAIN"].bold);
  EXPECT_EQ(fonts["SHX_ROMANS"].typeface, "");
  EXPECT_EQ(fonts.count("NO_SUCH_STYLE"), 0u);
}

TEST_F(HostSession, EntitiesAndTextProperties) {
  StartHost();
  const std::int64_t id = FullTextId();
  ASSERT_NE(id, 0);
  const RemoteEntity text = document_->ObjectIdToObject(id);
  EXPECT_EQ(text.ObjectID(), id);
  EXPECT_EQ(text.Layer(), "文字レイヤー");
  EXPECT_EQ(text.StyleName(), "TT_BOLDITALIC");
  EXPECT_EQ(text.Height(), 2.5);
  EXPECT_DOUBLE_EQ(text.Rotation(), 30 * std::numbers::pi / 180);
  EXPECT_EQ(text.ScaleFactor(), 0.8);
  EXPECT_DOUBLE_EQ(text.ObliqueAngle(), 15 * std::numbers::pi / 180);
  EXPECT_EQ(text.InsertionPoint(), (std::array<double, 3>{12.5, -3.0, 0.25}));
  EXPECT_EQ(text.TextGenerationFlag(), 6);
  try {
    document_->ObjectIdToObject(0x7FFFFFFF);
    FAIL();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Name(), automation::kNoObjectError);
  }
}

TEST_F(HostSession, AsteriskInsertionThenTheTextDeleted) {
  StartHost();
  const std::int64_t id = FullTextId();
  document_->SendCommand("-INSERT \"*" + lettering_.string() + "\"\r12.5,-3\r1\r90\r");
  EXPECT_TRUE(WaitFor([&] { return Idle(); }));
  document_->ObjectIdToObject(id).Delete();
  test::EzdxfFacts facts = Changes();
  EXPECT_EQ(facts["removed"].size(), 1u);
  EXPECT_TRUE(facts["changed"].empty());
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
  EXPECT_EQ(facts["added_box"], (std::vector<std::string>{"10.5", "-3.0", "12.5", "-1.0"}));
  EXPECT_EQ(BlockNames().size(), 4u);  // no block definition left
  EXPECT_EQ(test::ReadFileBytes(drawing_.parent_path() / "open-fixture_r2010.bak"), test::ReadFileBytes(original_));
}

TEST_F(HostSession, OrdinaryInsertionWaitsForThePointThenThePurge) {
  StartHost();
  document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1 R 0 E Y\r");
  // Busy until the user gives the point; the host goes on answering meanwhile.
  for (int poll = 0; poll < 3; ++poll) EXPECT_FALSE(Idle());
  EXPECT_EQ(test::ReadFileBytes(drawing_), test::ReadFileBytes(original_));
  host_->Answer("5,7");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  const auto blocks = BlockNames();
  EXPECT_NE(std::find(blocks.begin(), blocks.end(), "lettering"), blocks.end());
  test::EzdxfFacts facts = Changes();
  EXPECT_EQ(facts["added_box"], (std::vector<std::string>{"5.0", "7.0", "7.0", "9.0"}));

  document_->Blocks().Item("LETTERING").Delete();  // the purge
  EXPECT_EQ(BlockNames().size(), 4u);
  facts = Changes();
  EXPECT_EQ(facts["blocks"], (std::vector<std::string>{"*Model_Space", "*Paper_Space", "MARK", "Unused_Block"}));
  EXPECT_EQ(facts["added"], (std::vector<std::string>{"POLYLINE", "LINE"}));
}

TEST_F(HostSession, AnswersFromAFile) {
  test::WriteFileBytes(folder_ / "answers.txt", "not a point\n-1.5,2.25\n");
  StartHost("fixture_r12.dxf", {"--answers", (folder_ / "answers.txt").string()});
  document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1 R 0 E Y\r");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  EXPECT_EQ(Changes()["added_box"], (std::vector<std::string>{"-1.5", "2.25", "0.5", "4.25"}));
  EXPECT_NE(host_->Output().find("Not a point: not a point"), std::string::npos) << host_->Output();
  // The answers are used up: the next pick is cancelled.
  EXPECT_THROW(document_->Utility().GetEntity("選択 : "), AutomationError);
}

// An R12 drawing without handles, as small programs write them: its entities
// get session ids that stay while the host runs.
TEST_F(HostSession, DrawingWithoutHandlesHasStableSessionIds) {
  const char* lines[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "TEXT",   "  8", "0",      "  1", "first",
                         "  0", "TEXT",    "  8", "0",        "  1", "second", "  0", "ENDSEC", "  0", "EOF"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  test::WriteFileBytes(folder_ / "plain.dxf", text);
  test::WriteFileBytes(folder_ / "answers.txt", "#2\n");  // the first TEXT starts at group 2
  StartHost("plain.dxf", {"--answers", (folder_ / "answers.txt").string()});
  const RemotePick first = document_->Utility().GetEntity("選択 : ");
  EXPECT_EQ(first.entity.TextString(), "first");
  const std::int64_t firstId = first.entity.ObjectID();
  const std::int64_t secondId = firstId + 3;  // three groups later
  EXPECT_EQ(document_->ObjectIdToObject(secondId).TextString(), "second");
  first.entity.Delete();
  EXPECT_EQ(document_->ObjectIdToObject(secondId).TextString(), "second");
  EXPECT_THROW(document_->ObjectIdToObject(firstId), AutomationError);
  EXPECT_EQ(test::ReadFileBytes(drawing_),
            text.substr(0, text.find("  0\r\nTEXT")) + text.substr(text.rfind("  0\r\nTEXT")));
}

TEST_F(HostSession, CancelledInsertionChangesNothing) {
  StartHost("fixture_r12.dxf");
  document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1 R 0 E Y\r");
  EXPECT_FALSE(Idle());
  EXPECT_THROW(document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1 R 0 E Y\r"), AutomationError);
  host_->Answer("");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  EXPECT_EQ(test::ReadFileBytes(drawing_), test::ReadFileBytes(original_));
  EXPECT_FALSE(fs::exists(folder_ / "open-fixture_r12.bak"));
}

TEST_F(HostSession, PickAnsweredByHandleWhileTheHostStaysResponsive) {
  StartHost();
  const std::int64_t id = FullTextId();
  RemoteUtility utility = document_->Utility();
  auto pick = std::async(std::launch::async, [&] { return utility.GetEntity("変換する TEXT を選択 : "); });
  ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
  EXPECT_EQ(pick.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  EXPECT_EQ(AutomationValueText(document_->GetVariable("CLAYER")), "文字レイヤー");  // still answering
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llx", static_cast<long long>(id));  // any case
  host_->Answer(handle);
  const RemotePick picked = pick.get();
  EXPECT_EQ(picked.entity.ObjectID(), id);
  EXPECT_EQ(picked.entity.ObjectName(), "AcDbText");
  EXPECT_EQ(picked.point, (std::array<double, 3>{12.5, -3.0, 0.25}));
  EXPECT_TRUE(Idle());
  EXPECT_NE(host_->Output().find("変換する TEXT を選択 : "), std::string::npos);
  EXPECT_NE(host_->Output().find("袋文字 Full"), std::string::npos);
}

TEST_F(HostSession, CancelledOrEmptyPicksFail) {
  StartHost();
  RemoteUtility utility = document_->Utility();
  for (const char* answer : {"", "3,4"}) {
    auto pick = std::async(std::launch::async, [&] { return utility.GetEntity("選択 : "); });
    ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
    host_->Answer(answer);
    try {
      pick.get();
      ADD_FAILURE() << "picked with answer '" << answer << "'";
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.Name(), automation::kCancelledError) << error.what();
    }
    EXPECT_TRUE(Idle());
  }
}

TEST_F(HostSession, AnMTextAndALineArePickedAsWhatTheyAre) {
  StartHost();
  RemoteUtility utility = document_->Utility();
  std::map<std::string, std::int64_t> byClass;
  for (std::int64_t id = 1; id < 0x400; ++id) {
    try {
      byClass.emplace(document_->ObjectIdToObject(id).ObjectName(), id);
    } catch (const AutomationError&) {
    }
  }
  ASSERT_EQ(byClass.count("AcDbMText"), 1u);
  auto pick = std::async(std::launch::async, [&] { return utility.GetEntity("選択 : "); });
  ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<long long>(byClass["AcDbMText"]));
  host_->Answer(handle);
  EXPECT_EQ(pick.get().entity.ObjectName(), "AcDbMText");
  EXPECT_THROW(document_->ObjectIdToObject(byClass["AcDbLine"]).TextString(), AutomationError);
}

TEST_F(HostSession, UnknownCommandIsAnErrorNamingIt) {
  StartHost();
  try {
    document_->SendCommand("_.CIRCLE 0,0 5\r");
    FAIL();
  } catch (const AutomationError& error) {
    EXPECT_NE(std::string(error.what()).find("_.CIRCLE 0,0 5\\r"), std::string::npos) << error.what();
  }
  try {
    document_->SendCommand("-INSERT \"*" + (folder_ / "missing.dxf").string() + "\"\r0,0\r1\r0\r");
    FAIL();
  } catch (const AutomationError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.dxf"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(Idle());
}

TEST_F(HostSession, NotRunningAndUnregistered) {
  EXPECT_FALSE(IsClassRunning(registration_));
  EXPECT_THROW(AttachToRunningObject(registration_), AutomationError);
  EXPECT_THROW(FindClassRegistration("HollowtypeTest.NeverRegistered"), ClassNotRegisteredError);
}

TEST_F(HostSession, TerminationReleasesTheNameAndKeepsTheLastSave) {
  StartHost();
  document_->SendCommand("-INSERT \"*" + lettering_.string() + "\"\r0,0\r1\r0\r");
  const std::string saved = test::ReadFileBytes(drawing_);
  EXPECT_NE(saved, test::ReadFileBytes(original_));
  document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1 R 0 E Y\r");  // left waiting
  EXPECT_EQ(host_->Stop(SIGTERM), 0) << host_->Errors();
  EXPECT_FALSE(IsClassRunning(registration_));
  EXPECT_EQ(test::ReadFileBytes(drawing_), saved);
  EXPECT_THROW(document_->GetVariable("CLAYER"), AutomationError);
}

TEST_F(HostSession, SecondHostOfTheSameClassIsRefused) {
  StartHost();
  ChildProcess second(HOLLOWTYPE_CADHOST, {"--progid", progId_, drawing_.string()}, folder_ / "data");
  ASSERT_TRUE(WaitFor([&] { return !second.Running(); }));
  EXPECT_EQ(second.Stop(SIGTERM), 1);
  EXPECT_NE(second.Errors().find(registration_.busName), std::string::npos) << second.Errors();
}

}  // namespace
}  // namespace hollowtype
