#include "cadhost/insert_command.h"

#include <gtest/gtest.h>

#include "cadhost/host_options.h"

namespace hollowtype {
namespace {

struct CommandCase {
  std::string name;
  std::string text;
  bool asterisk;
  std::string file;
  double x, y, scale, rotation;
};

class InsertCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(InsertCommands, AreReadAsSent) {
  const CommandCase& c = GetParam();
  const InsertCommand command = ParseInsertCommand(c.text);
  EXPECT_EQ(command.asterisk, c.asterisk);
  EXPECT_EQ(command.file, c.file);
  EXPECT_EQ(command.point.has_value(), c.asterisk);
  if (command.point) {
    EXPECT_EQ(command.point->x, c.x);
    EXPECT_EQ(command.point->y, c.y);
  }
  EXPECT_EQ(command.scale, c.scale);
  EXPECT_EQ(command.rotationDegrees, c.rotation);
}

const CommandCase kCommands[] = {
    {"Ordinary", "-INSERT \"/opt/ht/hollowtype.dxf\"\rS 1 R 0 E Y\r", false, "/opt/ht/hollowtype.dxf", 0, 0, 1, 0},
    {"OrdinaryPathWithBlanks", "-INSERT \"/home/a b/x y.dxf\"\rS 1 R 0 E Y\r", false, "/home/a b/x y.dxf", 0, 0, 1, 0},
    {"OrdinaryLowerCase", "-insert \"/t.dxf\"\rs 1 r 0 e y\r", false, "/t.dxf", 0, 0, 1, 0},
    {"Asterisk", "-INSERT \"*/opt/ht/hollowtype.dxf\"\r12.5,-3\r1\r90\r", true, "/opt/ht/hollowtype.dxf", 12.5, -3, 1,
     90},
    {"AsteriskScientific", "-INSERT \"*/t.dxf\"\r5E-5,1E+20\r1\r-30.25\r", true, "/t.dxf", 5e-5, 1e20, 1, -30.25},
};

INSTANTIATE_TEST_SUITE_P(Host, InsertCommands, ::testing::ValuesIn(kCommands),
                         [](const auto& tested) { return tested.param.name; });

struct RefusedCase {
  std::string name;
  std::string text;
};

class RefusedCommands : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommands, AreErrorsNamingTheCommand) {
  try {
    ParseInsertCommand(GetParam().text);
    FAIL() << "accepted";
  } catch (const CommandError& error) {
    EXPECT_NE(std::string(error.what()).find("コマンド「" + ShownCommand(GetParam().text) + "」は実行できません"),
              std::string::npos)
        << error.what();
  }
}

const RefusedCase kRefused[] = {
    {"OtherCommand", "LINE 0,0 1,1\r"},
    {"PurgeCommand", "-PURGE B hollowtype N\r"},
    {"InsertWithoutCr", "-INSERT \"/t.dxf\"\rS 1 R 0 E Y"},
    {"OtherAnswers", "-INSERT \"/t.dxf\"\rS 2 E Y\r"},
    {"UnclosedQuote", "-INSERT \"/t.dxf\rS 1 R 0 E Y\r"},
    {"AsteriskWithoutPoint", "-INSERT \"*/t.dxf\"\r1\r90\r"},
    {"AsteriskBadNumber", "-INSERT \"*/t.dxf\"\r1,2\rone\r90\r"},
    {"AsteriskEmptyAnswer", "-INSERT \"*/t.dxf\"\r1,2\r\r1\r90\r"},
    {"ZeroScale", "-INSERT \"*/t.dxf\"\r1,2\r0\r90\r"},
    {"NoFile", "-INSERT \"\"\rS 1 R 0 E Y\r"},
    {"Empty", ""},
};

INSTANTIATE_TEST_SUITE_P(Host, RefusedCommands, ::testing::ValuesIn(kRefused),
                         [](const auto& tested) { return tested.param.name; });

// Commands come from callers and are shown at the host's terminal and in
// errors: nothing in them may drive a terminal.
TEST(ShownCommand, CrAsBackslashROtherControlCharactersEscaped) {
  EXPECT_EQ(ShownCommand("-INSERT \"*/t.dxf\"\r1,2\r1\r0\r"), "-INSERT \"*/t.dxf\"\\r1,2\\r1\\r0\\r");
  EXPECT_EQ(ShownCommand("-INSERT \"/\x1b]0;x\x07.dxf\"\rS\t1\n"),
            "-INSERT \"/\\U+001B]0;x\\U+0007.dxf\"\\rS\\U+00091\\U+000A");
}

TEST(PointAnswers, TwoOrThreeNumbersWithPeriods) {
  ASSERT_TRUE(ParsePointAnswer("1.5,-2"));
  EXPECT_EQ(ParsePointAnswer("1.5,-2")->x, 1.5);
  EXPECT_EQ(ParsePointAnswer(" 3 , 4 , 5 ")->z, 5);
  EXPECT_FALSE(ParsePointAnswer("1,5,2,3"));
  EXPECT_FALSE(ParsePointAnswer("1"));
  EXPECT_FALSE(ParsePointAnswer("1;2"));
  EXPECT_FALSE(ParsePointAnswer("x,y"));
  EXPECT_FALSE(ParsePointAnswer("2A"));
}

TEST(HostOptions, DrawingProgIdAndAnswers) {
  const HostOptions o = ParseHostOptions({"--progid", "Test.App.1", "--answers", "a.txt", "d.dxf"});
  EXPECT_EQ(o.action, HostOptions::Action::Serve);
  EXPECT_EQ(o.progId, "Test.App.1");
  EXPECT_EQ(o.answers, "a.txt");
  EXPECT_EQ(o.drawing, "d.dxf");
  EXPECT_EQ(ParseHostOptions({"d.dxf"}).progId, "AutoCAD.Application.24");
  EXPECT_EQ(ParseHostOptions({"--register"}).action, HostOptions::Action::Register);
  EXPECT_THROW(ParseHostOptions({}), HostUsageError);
  EXPECT_THROW(ParseHostOptions({"a.dxf", "b.dxf"}), HostUsageError);
  EXPECT_THROW(ParseHostOptions({"--progid"}), HostUsageError);
  EXPECT_THROW(ParseHostOptions({"--frobnicate", "a.dxf"}), HostUsageError);
  EXPECT_EQ(ParseHostOptions({"--codepage", "ANSI_932", "d.dxf"}).charset, "CP932");
  EXPECT_EQ(ParseHostOptions({"d.dxf"}).charset, "");
  EXPECT_THROW(ParseHostOptions({"--codepage", "Shift_JIS", "d.dxf"}), HostUsageError);

  const HostOptions attached = ParseHostOptions({"--progid=Test.App.2", "--answers=picks=1.txt", "e.dxf"});
  EXPECT_EQ(attached.progId, "Test.App.2");
  EXPECT_EQ(attached.answers, "picks=1.txt");
  EXPECT_EQ(attached.drawing, "e.dxf");
  EXPECT_EQ(ParseHostOptions({"--version", "--frobnicate"}).action, HostOptions::Action::Version);
}

}  // namespace
}  // namespace hollowtype
