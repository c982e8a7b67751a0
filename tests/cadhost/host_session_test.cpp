// The drawing host as a separate process on the test's session bus (a
// private bus: scripts/run-tests.sh runs the tests under dbus-run-session),
// driven through the CAD object model's binding to the automation channel,
// and through the channel's own calls where the model has no operation.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <numbers>

#include "automation/automation_client.h"
#include "automation/automation_protocol.h"
#include "automation/automation_registry.h"
#include "cad/bus_automation.h"
#include "cadhost/host_process.h"
#include "drawing/ezdxf_facts.h"
#include "drawing/lettering_fixture.h"
#include "tools/run_command.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using namespace automation::members;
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
    cad_.emplace(progId_);
    application_ = cad_->AttachToAutoCad();
    document_ = application_->ActiveDocument();
  }

  bool Idle() const { return application_->GetAcadState()->IsQuiescent() == automation::kVariantTrue; }

  // The document as the channel reaches it, for what the model does not ask.
  AutomationObject RawDocument() const {
    return ApplicationOf(*FindRunningObject(registration_)).Call<AutomationObject>(kActiveDocument);
  }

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
        const std::unique_ptr<CadEntity> entity = document_->ObjectIdToObject(id);
        if (entity->ObjectName() == "AcDbText" && entity->AsText()->Values().contents == "袋文字 Full") return id;
      } catch (const AutomationError&) {
      }
    }
    return 0;
  }

  std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    const std::unique_ptr<CadBlocks> blocks = document_->Blocks();
    for (std::int32_t i = 0; i < blocks->Count(); ++i) names.push_back(blocks->Item(i)->Name());
    return names;
  }

  test::ScratchFolder folder_;
  std::string progId_;
  ClassRegistration registration_;
  fs::path lettering_, original_, drawing_;
  std::unique_ptr<ChildProcess> host_;
  std::optional<BusCadConnection> cad_;
  std::unique_ptr<CadApplication> application_;
  std::unique_ptr<CadDocument> document_;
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
  const AutomationObject blocks = RawDocument().Call<AutomationObject>(kBlocks);
  EXPECT_EQ(blocks.Call<AutomationObject>(kBlocksItem, AutomationValue("mark")).Call<std::string>(kBlockName), "MARK");
  EXPECT_THROW(document_->Blocks()->Item(99), AutomationError);

  const std::unique_ptr<CadTextStyles> styles = document_->TextStyles();
  std::map<std::string, AutomationFont> fonts;
  for (std::int32_t i = 0; i < styles->Count(); ++i) fonts[styles->Item(i)->Name()] = styles->Item(i)->GetFont();
  EXPECT_EQ(fonts["TT_BOLDITALIC"].typeface, "IPAexMincho");
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].bold);
  EXPECT_TRUE(fonts["TT_BOLDITALIC"].italic);
  EXPECT_EQ(fonts["TT_BOLDITALIC"].charset, 128);
  EXPECT_EQ(fonts["TT_PLAIN"].typeface, "IPAexGothic");
  EXPECT_FALSE(fonts["TT_PLAIN"].bold);
  EXPECT_EQ(fonts["SHX_ROMANS"].typeface, "");
  EXPECT_EQ(fonts.count("NO_SUCH_STYLE"), 0u);
  // Style names compare as CAD programs compare them.
  const AutomationObject byName = RawDocument()
                                      .Call<AutomationObject>(kTextStyles)
                                      .Call<AutomationObject>(kTextStylesItem, AutomationValue("tt_plain"));
  EXPECT_EQ(byName.Call<std::string>(kTextStyleName), "TT_PLAIN");
}

// The record comes over the channel property by property, the angles as
// radians, as the CAD program's interface has them, and back in degrees.
TEST_F(HostSession, EntitiesAndTextProperties) {
  StartHost();
  const std::int64_t id = FullTextId();
  ASSERT_NE(id, 0);
  const std::unique_ptr<CadText> text = document_->ObjectIdToObject(id)->AsText();
  EXPECT_EQ(text->ObjectID(), id);
  const TextValues values = text->Values();
  EXPECT_EQ(values.contents, "袋文字 Full");
  EXPECT_EQ(values.layer, "文字レイヤー");
  EXPECT_EQ(values.style, "TT_BOLDITALIC");
  EXPECT_EQ(values.height, 2.5);
  EXPECT_EQ(values.rotationDegrees, 29.999999999999996);  // 30 in the file, through radians and back
  EXPECT_EQ(values.widthFactor, 0.8);
  EXPECT_EQ(values.obliqueDegrees, 14.999999999999998);  // 15
  EXPECT_EQ(values.x, 12.5);
  EXPECT_EQ(values.y, -3.0);
  EXPECT_EQ(values.z, 0.25);
  EXPECT_EQ(values.generationFlags, 6);
  const AutomationObject raw = RawDocument().Call<AutomationObject>(kObjectIdToObject, id);
  EXPECT_EQ(raw.Call<double>(kRotation), 0.52359877559829882);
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
  document_->ObjectIdToObject(id)->Delete();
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

  RawDocument()
      .Call<AutomationObject>(kBlocks)
      .Call<AutomationObject>(kBlocksItem, AutomationValue("LETTERING"))
      .Call(kBlockDelete);  // the purge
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
  EXPECT_THROW(document_->Utility()->GetEntity("選択 : "), AutomationError);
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
  const CadPick first = document_->Utility()->GetEntity("選択 : ");
  EXPECT_EQ(first.entity->AsText()->Values().contents, "first");
  const std::int64_t firstId = first.entity->AsText()->ObjectID();
  const std::int64_t secondId = firstId + 3;  // three groups later
  EXPECT_EQ(document_->ObjectIdToObject(secondId)->AsText()->Values().contents, "second");
  first.entity->Delete();
  EXPECT_EQ(document_->ObjectIdToObject(secondId)->AsText()->Values().contents, "second");
  EXPECT_THROW(document_->ObjectIdToObject(firstId), AutomationError);
  EXPECT_EQ(test::ReadFileBytes(drawing_),
            text.substr(0, text.find("  0\r\nTEXT")) + text.substr(text.rfind("  0\r\nTEXT")));
}

// A TEXT whose values do not read as numbers is not passed on with others in
// their place: its reads fail, saying which.
TEST_F(HostSession, ATextWhoseValuesAreNoNumbersIsNotPassedOn) {
  const char* lines[] = {"  0", "SECTION", "  2", "ENTITIES", "  0",  "TEXT", "  8",    "0",   "  1",
                         "bad", " 40",     "2.5", " 50",      "12,5", "  0",  "ENDSEC", "  0", "EOF"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  test::WriteFileBytes(folder_ / "bad.dxf", text);
  test::WriteFileBytes(folder_ / "answers.txt", "#2\n");
  StartHost("bad.dxf", {"--answers", (folder_ / "answers.txt").string()});
  const CadPick pick = document_->Utility()->GetEntity("選択 : ");
  try {
    pick.entity->AsText()->Values();
    FAIL() << "read a rotation of 12,5";
  } catch (const AutomationError& error) {
    EXPECT_NE(std::string(error.what()).find("50: 12,5"), std::string::npos) << error.what();
  }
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
  const std::unique_ptr<CadUtility> utility = document_->Utility();
  auto pick = std::async(std::launch::async, [&] { return utility->GetEntity("変換する TEXT を選択 : "); });
  ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
  EXPECT_EQ(pick.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  EXPECT_EQ(AutomationValueText(document_->GetVariable("CLAYER")), "文字レイヤー");  // still answering
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llx", static_cast<long long>(id));  // any case
  host_->Answer(handle);
  const CadPick picked = pick.get();
  EXPECT_EQ(picked.entity->AsText()->ObjectID(), id);
  EXPECT_EQ(picked.entity->ObjectName(), "AcDbText");
  EXPECT_EQ(picked.point, (std::array<double, 3>{12.5, -3.0, 0.25}));
  EXPECT_TRUE(Idle());
  EXPECT_NE(host_->Output().find("変換する TEXT を選択 : "), std::string::npos);
  EXPECT_NE(host_->Output().find("袋文字 Full"), std::string::npos);
}

TEST_F(HostSession, CancelledOrEmptyPicksFail) {
  StartHost();
  const std::unique_ptr<CadUtility> utility = document_->Utility();
  for (const char* answer : {"", "3,4"}) {
    auto pick = std::async(std::launch::async, [&] { return utility->GetEntity("選択 : "); });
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
  const std::unique_ptr<CadUtility> utility = document_->Utility();
  std::map<std::string, std::int64_t> byClass;
  for (std::int64_t id = 1; id < 0x400; ++id) {
    try {
      byClass.emplace(document_->ObjectIdToObject(id)->ObjectName(), id);
    } catch (const AutomationError&) {
    }
  }
  ASSERT_EQ(byClass.count("AcDbMText"), 1u);
  auto pick = std::async(std::launch::async, [&] { return utility->GetEntity("選択 : "); });
  ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<long long>(byClass["AcDbMText"]));
  host_->Answer(handle);
  EXPECT_EQ(pick.get().entity->ObjectName(), "AcDbMText");
  EXPECT_THROW(document_->ObjectIdToObject(byClass["AcDbLine"])->AsText()->Values(), AutomationError);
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

// Insertions a caller may send that the host must refuse, each with its
// reason, leaving the drawing as it was and the host answering: a named pipe
// (which used to stop the host for every caller), a file it may read but the
// caller perhaps not (its text is never quoted), values past the doubles, a
// file larger than an edit may be.
TEST_F(HostSession, HostileInsertionsAreRefusedAndTheHostGoesOn) {
  StartHost();
  const fs::path fifo = folder_ / "pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path secret = folder_ / "secret.dxf";
  test::WriteFileBytes(secret, "root:$y$SECRET-HASH:19000:0:99999:7:::\n");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const fs::path huge = folder_ / "huge.dxf";
  test::WriteFileBytes(huge, "");
  fs::resize_file(huge, 384'000'001);  // sparse: nothing is written
  struct RefusedInsertion {
    const char* name;
    std::string command;
    const char* said;    // in the error
    const char* unsaid;  // never in it
  };
  const auto asterisk = [](const fs::path& file, const std::string& answers) {
    return "-INSERT \"*" + file.string() + "\"\r" + answers;
  };
  const RefusedInsertion cases[] = {
      {"named pipe", asterisk(fifo, "0,0\r1\r0\r"), "not a regular file", "SECRET"},
      {"folder", asterisk(folder_.Path(), "0,0\r1\r0\r"), "not a regular file", "SECRET"},
      {"not a drawing", asterisk(secret, "0,0\r1\r0\r"), "secret.dxf, does not read as a DXF drawing (line 1)",
       "SECRET"},
      {"point and scale past the doubles", asterisk(lettering_, "1e308,1e308\r1e308\r0\r"), "too large to be numbers",
       "inf"},
      {"scale past the doubles", asterisk(lettering_, "0,0\r-1e308\r45\r"), "too large to be numbers", "nan"},
      {"larger than an edit may be", asterisk(huge, "0,0\r1\r0\r"), "has 384,000,001 bytes", "SECRET"},
  };
  const std::string before = test::ReadFileBytes(drawing_);
  for (const RefusedInsertion& c : cases) {
    SCOPED_TRACE(c.name);
    auto sent = std::async(std::launch::async, [&] { document_->SendCommand(c.command); });
    if (sent.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << "the host does not answer";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go
      if (writer >= 0) ::close(writer);
    }
    try {
      sent.get();
      ADD_FAILURE() << "inserted";
    } catch (const AutomationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).find(c.unsaid), std::string::npos) << error.what();
    }
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(test::ReadFileBytes(drawing_) == before);
  }
  EXPECT_EQ(host_->Output().find("SECRET"), std::string::npos) << host_->Output();

  // The point of an ordinary insertion comes later; the edit is refused then.
  document_->SendCommand("-INSERT \"" + lettering_.string() + "\"\rS 1e308 R 0 E Y\r");
  host_->Answer("1e308,0");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  EXPECT_NE(host_->Output().find("Could not insert: The inserted entities' coordinates or widths would be too large"),
            std::string::npos)
      << host_->Output();
  EXPECT_TRUE(test::ReadFileBytes(drawing_) == before);
  EXPECT_FALSE(fs::exists(folder_ / "open-fixture_r2010.bak"));
}

// What callers and drawings hand the host is shown at its terminal without
// control characters: the prompt, the TEXT entities' layers and contents.
TEST_F(HostSession, ThePickListShowsControlCharactersEscaped) {
  const std::string lines[] = {"  0",  "SECTION", "  2",      "ENTITIES", "  0",
                               "TEXT", "  8",     "L\x1b[8m", "  1",      "\x1b]0;owned\x07\x1b[2J",
                               "  0",  "ENDSEC",  "  0",      "EOF"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  test::WriteFileBytes(folder_ / "plain.dxf", text);
  test::WriteFileBytes(folder_ / "answers.txt", "\x1b[31m\n");
  StartHost("plain.dxf", {"--answers", (folder_ / "answers.txt").string()});
  EXPECT_THROW(document_->Utility()->GetEntity("選択\x1b[5m : "), AutomationError);
  const std::string shown = host_->Output();
  EXPECT_NE(shown.find("選択\\U+001B[5m : "), std::string::npos) << shown;
  EXPECT_NE(shown.find("L\\U+001B[8m\t\\U+001B]0;owned\\U+0007\\U+001B[2J"), std::string::npos) << shown;
  EXPECT_NE(shown.find("There is no entity \\U+001B[31m"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
}

// The first save keeps the drawing as opened; when its backup's name is the
// drawing itself, under the next free name, and the host says so.
TEST_F(HostSession, ADrawingNamedLikeItsBackupIsKeptUnderAnotherName) {
  fs::copy_file(folder_ / "fixture_r12.dxf", folder_ / "plan.bak");
  StartHost("plan.bak");
  document_->SendCommand("-INSERT \"*" + lettering_.string() + "\"\r0,0\r1\r0\r");
  EXPECT_EQ(test::ReadFileBytes(folder_ / "open-plan.bak.1"), test::ReadFileBytes(original_));
  EXPECT_NE(test::ReadFileBytes(drawing_), test::ReadFileBytes(original_));
  EXPECT_NE(host_->Output().find("open-plan.bak is the drawing itself, so the drawing as it was is kept as " +
                                 drawing_.string() + ".1"),
            std::string::npos)
      << host_->Output();
}

TEST_F(HostSession, NotRunningAndUnregistered) {
  EXPECT_FALSE(IsClassRunning(registration_));
  EXPECT_FALSE(FindRunningObject(registration_));
  EXPECT_THROW(BusCadConnection(progId_).AttachToAutoCad(), AutomationError);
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

// The client checks the host's user when it attaches, and from then on talks
// to that host alone: once it has gone, calls fail, even when another
// program owns the class's name by then.
TEST_F(HostSession, CallsFailOnceTheHostAttachedToHasGoneWhoeverOwnsTheNameNow) {
  StartHost();
  EXPECT_EQ(AutomationValueText(document_->GetVariable("CLAYER")), "文字レイヤー");
  ASSERT_EQ(host_->Stop(SIGTERM), 0) << host_->Errors();
  test::WriteFileBytes(folder_ / "other.dxf",
                       "  0\nSECTION\n  2\nHEADER\n  9\n$CLAYER\n  8\nOTHER\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
  fs::create_directories(folder_ / "other");
  ChildProcess other(HOLLOWTYPE_CADHOST, {"--progid", progId_, (folder_ / "other.dxf").string()}, folder_ / "other");
  ASSERT_TRUE(WaitFor([&] { return !other.Running() || IsClassRunning(registration_); }));
  ASSERT_TRUE(other.Running()) << other.Errors();

  EXPECT_THROW(document_->GetVariable("CLAYER"), AutomationError);
  EXPECT_THROW(application_->GetAcadState(), AutomationError);
  // Attached anew, the client reaches the new host.
  EXPECT_EQ(AutomationValueText(BusCadConnection(progId_).AttachToAutoCad()->ActiveDocument()->GetVariable("CLAYER")),
            "OTHER");
  other.Stop(SIGTERM);
}

// A pick waits for the user; when the program that asked for it leaves the
// bus, the host gives the pick up and answers others again.
TEST_F(HostSession, APickIsGivenUpWhenTheProgramThatAskedForItLeaves) {
  StartHost();
  fs::create_directories(folder_ / "caller");
  ChildProcess caller(HOLLOWTYPE_AUTOMATION_PROBE, {registration_.busName, "pick"}, folder_ / "caller");
  ASSERT_TRUE(WaitFor([&] { return !Idle(); })) << caller.Output();
  caller.Stop(SIGKILL);
  EXPECT_TRUE(WaitFor([&] { return Idle(); })) << host_->Output();
  EXPECT_NE(host_->Output().find("the program that asked for the pick has ended"), std::string::npos)
      << host_->Output();

  // The next pick is answered by the next line.
  const std::int64_t id = FullTextId();
  const std::unique_ptr<CadUtility> utility = document_->Utility();
  auto pick = std::async(std::launch::async, [&] { return utility->GetEntity("選択 : "); });
  ASSERT_TRUE(WaitFor([&] { return !Idle(); }));
  char handle[32];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<long long>(id));
  host_->Answer(handle);
  EXPECT_EQ(pick.get().entity->AsText()->ObjectID(), id);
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
