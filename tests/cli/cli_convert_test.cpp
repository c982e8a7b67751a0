#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/conversion_fixtures.h"
#include "tools/run_command.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

using Result = test::ProgramResult;
using test::LineCount;

// `hollowtype-cli convert` run as a program on a copy of the R2010 drawing of
// the conversion tests, under a UTF-8 locale with English messages.
class CliConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    texts_ = test::MakeConversionDrawings(folder_.Path());
    ASSERT_FALSE(texts_.empty()) << "ezdxf could not make the conversion drawings";
    drawing_ = folder_ / "plan.dxf";
    fs::copy_file(folder_ / "conversion_r2010.dxf", drawing_);
    original_ = ReadFileBytes(drawing_);
  }
  Result Convert(const std::vector<std::string>& arguments) {
    std::string command = "LC_ALL=C.UTF-8 " + test::ShellQuote(HOLLOWTYPE_CLI) + " convert";
    for (const std::string& a : arguments) command += " " + test::ShellQuote(a == "DRAWING" ? drawing_.string() : a);
    return test::RunProgram(command, folder_.Path());
  }
  std::string Handle(const std::string& name) { return texts_["conversion_r2010.dxf"][name]; }
  fs::path Backup() const { return folder_ / "plan.bak"; }

  test::ScratchFolder folder_;
  test::FixtureTexts texts_;
  fs::path drawing_;
  std::string original_;
};

TEST_F(CliConvert, ReplacesTheDrawingKeepingABackupAndReportsWhatItSkipped) {
  const Result r = Convert({"DRAWING", "--font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(Backup()), original_);
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 16 (aligned ones among them: 1; MTEXT entities "
                       "converted: 1;"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("TEXT, MTEXT and attribute entities left as they are: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("handle " + Handle("empty") + " on layer ANNO \"\": the text is empty"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Replaced " + drawing_.string()), std::string::npos) << r.out;

  const test::ConversionFacts facts = test::CompareConversion(Backup(), drawing_);
  EXPECT_EQ(facts.at("audit"), (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts.at("removed").size(), 17u);  // the MTEXT with the TEXTs
  EXPECT_TRUE(facts.at("changed").empty());
}

// The drawing's block MARK holds a TEXT: left and counted without --blocks,
// lettered inside the block with it.
TEST_F(CliConvert, BlocksLettersTheTextsOfBlockDefinitions) {
  const fs::path out = folder_ / "out.dxf";
  const Result left = Convert({"DRAWING", "-o", out.string(), "--font", "Liberation Sans"});
  ASSERT_EQ(left.status, 0) << left.err;
  EXPECT_NE(
      left.out.find("1 TEXT and MTEXT entities in block definitions and 0 attribute (ATTRIB) values were left as they "
                    "are (--blocks converts them)."),
      std::string::npos)
      << left.out;
  const Result lettered = Convert({"DRAWING", "-o", out.string(), "--font", "Liberation Sans", "--blocks"});
  ASSERT_EQ(lettered.status, 0) << lettered.err;
  EXPECT_NE(lettered.out.find("TEXT entities converted to hollow lettering: 17 "), std::string::npos) << lettered.out;
  EXPECT_EQ(lettered.out.find("--blocks converts them"), std::string::npos) << lettered.out;
}

TEST_F(CliConvert, OutputFileLeavesTheDrawingAsItWas) {
  const fs::path out = folder_ / "out.dxf";
  const Result r = Convert({"DRAWING", "-o", out.string(), "--layer", "文字レイヤー", "--hatch", "--pitch", "0.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(drawing_), original_);
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 11 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Wrote " + out.string()), std::string::npos) << r.out;
  const test::ConversionFacts facts = test::CompareConversion(drawing_, out);
  EXPECT_EQ(facts.at("added_types"), (std::vector<std::string>{"LINE", "POLYLINE"}));
  EXPECT_EQ(facts.at("added_layers"), std::vector<std::string>{"文字レイヤー"});
}

TEST_F(CliConvert, TakesTheTypesettingOptions) {
  const fs::path plain = folder_ / "plain.dxf", vertical = folder_ / "vertical.dxf";
  ASSERT_EQ(Convert({"DRAWING", "-o", plain.string(), "--handle", Handle("plain")}).status, 0);
  const Result r = Convert({"DRAWING", "-o", vertical.string(), "--handle", Handle("plain"), "--vertical", "--kerning",
                            "--letter-spacing", "0.5", "--height-of", "em"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFileBytes(vertical), ReadFileBytes(plain));
  const test::ConversionFacts facts = test::CompareConversion(drawing_, vertical);
  EXPECT_EQ(facts.at("audit"), (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts.at("removed").size(), 1u);
  EXPECT_EQ(Convert({"DRAWING", "--align", "justify"}).status, 2);
  EXPECT_EQ(ReadFileBytes(drawing_), original_);
}

TEST_F(CliConvert, DashWritesTheDrawingToStandardOutputAndTheReportToStandardError) {
  const fs::path out = folder_ / "out.dxf";
  ASSERT_EQ(Convert({"DRAWING", "-o", out.string(), "--handle", Handle("plain")}).status, 0);
  const Result r = Convert({"DRAWING", "-o", "-", "--handle", Handle("plain")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadFileBytes(out));
  EXPECT_NE(r.err.find("TEXT entities converted to hollow lettering: 1 "), std::string::npos) << r.err;
}

TEST_F(CliConvert, NothingToConvertLeavesTheDrawingUntouched) {
  const Result r = Convert({"DRAWING", "--handle", Handle("empty")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(drawing_), original_);
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 0 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(drawing_.string() + " is unchanged"), std::string::npos) << r.out;
}

// A drawing that names no code page, read in the one given: its Japanese
// TEXT is lettered, the one whose bytes Shift-JIS cannot read is listed.
// A drawing without ENTITIES section simply has nothing to convert.
TEST_F(CliConvert, CodePageOfADrawingThatNamesNoneAndADrawingWithoutEntities) {
  ASSERT_FALSE(test::MakeCaseDrawings(folder_.Path()).empty());
  const fs::path out = folder_ / "out.dxf";
  Result r = Convert({(folder_ / "shift_jis_r12.dxf").string(), "--codepage", "ANSI_932", "-o", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("not valid in the drawing's character set (CP932)"), std::string::npos) << r.out;

  r = Convert({(folder_ / "no_entities.dxf").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 0 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("is unchanged"), std::string::npos) << r.out;
}

TEST_F(CliConvert, WarnsOfALayerWithoutTextsAndOfAFaceThisMachineLacks) {
  const Result r = Convert({"DRAWING", "--layer", "寸法", "--layer", "NoSuchLayer"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("hollowtype-cli convert: warning: no model-space TEXT is on layer NoSuchLayer.\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("hollowtype-cli convert: warning: this machine has no font NoSuchFace Pro; the lettering is "
                       "drawn in "),
            std::string::npos)
      << r.err;
  // The drawing's bold style in a family without a bold face.
  EXPECT_NE(r.err.find("hollowtype-cli convert: warning: \"IPAexMincho\" has no bold face"), std::string::npos)
      << r.err;
  EXPECT_EQ(LineCount(r.err), 3) << r.err;
}

// A skipped MTEXT of long contents is quoted by its start and its length,
// not whole: the report stays readable.
TEST_F(CliConvert, QuotesTheStartOfALongSkippedTextWithItsLength) {
  const fs::path drawing = folder_ / "long.dxf";
  test::WriteFileBytes(drawing, "  0\nSECTION\n  2\nENTITIES\n  0\nMTEXT\n  8\nNOTES\n 40\n0.0\n  1\n" +
                                    std::string(100000, 'A') + "END\n  0\nENDSEC\n  0\nEOF\n");
  const Result r = Convert({drawing.string(), "-o", (folder_ / "out.dxf").string(), "--font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("END"), std::string::npos);
  EXPECT_NE(r.out.find("line 5 on layer NOTES \"" + std::string(60, 'A') + "… (100003 characters in all)\": "),
            std::string::npos)
      << r.out.substr(0, 1000);
}

// An R12 drawing of TEXTs of these contents (bytes) at the origin, with
// these groups in its header.
std::string R12Texts(const std::string& header, const std::vector<std::string>& contents) {
  std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n" + header + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (const std::string& c : contents) {
    text += "  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\n" + c + "\n";
  }
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

// --codepage reads the drawing in its code page whatever the drawing says:
// "真" in Shift-JIS (0x90 0x5E) is no text of the Windows-1252 it declares.
TEST_F(CliConvert, CodePageOverridesTheDrawingsOwn) {
  test::WriteFileBytes(drawing_, R12Texts("  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", {"\x90\x5E"}));
  Result r = Convert({"DRAWING", "-o", (folder_ / "as-declared.dxf").string(), "--font", "IPAexMincho"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 0 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("not valid in the drawing's character set (CP1252)"), std::string::npos) << r.out;
  r = Convert(
      {"DRAWING", "-o", (folder_ / "overridden.dxf").string(), "--font", "IPAexMincho", "--codepage", "ANSI_932"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 1 "), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// A drawing that names no code page and is not all UTF-8 is read as a guess
// of Windows-1252: the warning names each TEXT converted whose bytes go
// beyond ASCII (their characters depend on the guess), and only those.
TEST_F(CliConvert, WarnsOfTheTextsReadByAGuess) {
  test::WriteFileBytes(drawing_, R12Texts("", {"caf\xE9", "plain", "\x83\x65"}));
  const std::string output = (folder_ / "out.dxf").string();
  Result r = Convert({"DRAWING", "-o", output, "--font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 3 "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("warning: the drawing does not name its code page ($DWGCODEPAGE), so the characters of these 2 "
                       "TEXT, MTEXT or attribute entities were read as a guess of Windows-1252 (ANSI_1252)."),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("\n  line 15 on layer 0 \"caf\xC3\xA9\"\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\n  line 43 on layer 0 \"\xC6\x92"
                       "e\"\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("plain"), std::string::npos) << r.err;
  // Named, the code page is no guess.
  r = Convert({"DRAWING", "-o", output, "--font", "Liberation Sans", "--codepage", "ANSI_1252"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// --shx-font, the name --cad-convert had for it, is the other name of --font.
TEST_F(CliConvert, ShxFontIsTheOtherNameOfFont) {
  const fs::path byFont = folder_ / "by-font.dxf";
  const fs::path byOtherName = folder_ / "by-other-name.dxf";
  ASSERT_EQ(Convert({"DRAWING", "-o", byFont.string(), "--font", "Liberation Sans"}).status, 0);
  const Result r = Convert({"DRAWING", "-o", byOtherName.string(), "--shx-font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(byOtherName), ReadFileBytes(byFont));
}

struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;  // a part of the one line on standard error
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliConvertFailures : public CliConvert, public ::testing::WithParamInterface<FailureCase> {};

// Every failure: its status, one line on standard error, nothing written.
TEST_P(CliConvertFailures, OneLineMessageAndNothingWritten) {
  const fs::path out = folder_ / "out.dxf";
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& a : arguments) {
    if (a == "OUT") a = out.string();
  }
  const Result r = Convert(arguments);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(ReadFileBytes(drawing_), original_);
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliConvertFailures,
    ::testing::Values(FailureCase{"ShxStyleWithoutFont", {"DRAWING"}, 1, "SHX_ROMANS (romans.shx)"},
                      FailureCase{"ShxStyleWithoutFontToAFile", {"DRAWING", "-o", "OUT"}, 1, "--font"},
                      FailureCase{"NoSuchDrawing", {"/nonexistent/plan.dxf", "-o", "OUT"}, 1, "/nonexistent/plan.dxf"},
                      FailureCase{"HandleOfNoEntity", {"DRAWING", "--handle", "FFFFF", "-o", "OUT"}, 1, "FFFFF"},
                      FailureCase{"ZeroPitch", {"DRAWING", "--hatch", "--pitch", "0", "-o", "OUT"}, 2, "pitch"},
                      FailureCase{"NegativePitch", {"DRAWING", "--hatch", "--pitch=-2", "-o", "OUT"}, 2, "--pitch"},
                      FailureCase{"DivisionsOutOfRange", {"DRAWING", "--divisions", "0", "-o", "OUT"}, 2, "1"},
                      FailureCase{"DivisionsNotANumber", {"DRAWING", "--divisions=x", "-o", "OUT"}, 2, "--divisions"},
                      FailureCase{
                          "FontNotInstalled", {"DRAWING", "--font", "IPAexMicho", "-o", "OUT"}, 2, "IPAexMincho"},
                      FailureCase{"NoDrawing", {"-o", "OUT"}, 2, "convert --help"},
                      FailureCase{"Aligned", {"DRAWING", "--align", "center", "-o", "OUT"}, 2, "--align"},
                      FailureCase{"TwoDrawings", {"DRAWING", "DRAWING"}, 2, "convert --help"},
                      FailureCase{"UnknownOption", {"DRAWING", "--height", "3"}, 2, "--height"},
                      FailureCase{"BoldWithoutFont", {"DRAWING", "--bold"}, 2, "--font"},
                      FailureCase{"FontAlsoUnderItsOtherName",
                                  {"DRAWING", "--font", "Liberation Sans", "--shx-font", "Liberation Serif"},
                                  2,
                                  "--shx-font"},
                      FailureCase{"RepeatedOutput", {"DRAWING", "-o", "OUT", "--output", "OUT"}, 2, "--output"},
                      FailureCase{"LayerNotUtf8", {"DRAWING", "--layer", "\xff"}, 2, "--layer"},
                      FailureCase{"UnknownCodePage", {"DRAWING", "--codepage", "Shift_JIS"}, 2, "ANSI_932"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- Hostile files and values -------------------------------------------------

// An R12 drawing of two TEXT entities: "AB" on layer "0", lettered with
// --font, and one standing in another plane (left as it is, so listed in the
// report) with the layer and contents given.
std::string SmallDrawing(const std::string& listedLayer, const std::string& listedContents) {
  const std::string lines[] = {"  0", "SECTION", "  2", "ENTITIES",  "  0",          "TEXT", "  8", "0",   " 10",
                               "1.0", " 20",     "2.0", " 30",       "0.0",          " 40",  "2.5", "  1", "AB",
                               "  0", "TEXT",    "  8", listedLayer, " 10",          "0.0",  " 20", "9.0", " 30",
                               "0.0", " 40",     "2.5", "  1",       listedContents, "210",  "1.0", "220", "0.0",
                               "230", "0.0",     "  0", "ENDSEC",    "  0",          "EOF"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A hostile case: how the folder is arranged (plan.dxf and out.dxf exist,
// plan.dxf holding the drawing), the arguments, and what must come of it.
struct HostileCase {
  const char* name;
  std::function<void(const fs::path& folder)> arrange;
  std::vector<std::string> arguments;  // PATH/: in the folder
  int status;
  const char* said;  // a part of what the command prints, on either stream
  std::function<void(const fs::path& folder, const std::string& original)> check;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class CliConvertHostile : public ::testing::TestWithParam<HostileCase> {};

void ExpectConvertedAndKeptIn(const fs::path& drawing, const fs::path& backup, const std::string& original) {
  EXPECT_EQ(ReadFileBytes(backup), original);
  EXPECT_EQ(ReadFileBytes(drawing).find("  1\r\nAB\r\n"), std::string::npos) << "the TEXT is still there";
  EXPECT_NE(ReadFileBytes(drawing).find("POLYLINE"), std::string::npos);
}

// Every case ends within the time given (a named pipe used to stop the run
// for good), prints no control character of the drawing raw, and leaves no
// temporary file.
TEST_P(CliConvertHostile, EndsAsItShouldWithoutLosingAFile) {
  const HostileCase& c = GetParam();
  test::ScratchFolder folder;
  const std::string original = SmallDrawing("注記\x1b[31m", "\x1b]0;owned\x07\x1b[2J");
  test::WriteFileBytes(folder / "plan.dxf", original);
  test::WriteFileBytes(folder / "out.dxf", "old");
  c.arrange(folder.Path());
  std::string command = "LC_ALL=C.UTF-8 timeout 30 " + test::ShellQuote(HOLLOWTYPE_CLI) + " convert";
  for (std::string argument : c.arguments) {
    if (argument.rfind("PATH/", 0) == 0) argument = (folder / argument.substr(5)).string();
    command += " " + test::ShellQuote(argument);
  }
  const Result r = test::RunProgram(command, folder.Path());
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << r.out << r.err;
  for (const char control : {'\x1b', '\x07', '\r'}) {
    EXPECT_EQ((r.out + r.err).find(control), std::string::npos) << static_cast<int>(control) << ": " << r.out << r.err;
  }
  c.check(folder.Path(), original);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliConvertHostile,
    ::testing::Values(HostileCase{"ControlCharactersOfTheDrawingAreShownEscaped",
                                  [](const fs::path&) {},
                                  {"PATH/plan.dxf", "--font", "Liberation Sans"},
                                  0,
                                  "layer 注記\\U+001B[31m \"\\U+001B]0;owned\\U+0007\\U+001B[2J\"",
                                  [](const fs::path& folder, const std::string& original) {
                                    ExpectConvertedAndKeptIn(folder / "plan.dxf", folder / "plan.bak", original);
                                  }},
                      HostileCase{"TheDrawingIsItsOwnBackupName",
                                  [](const fs::path& folder) { fs::rename(folder / "plan.dxf", folder / "plan.bak"); },
                                  {"PATH/plan.bak", "--font", "Liberation Sans"},
                                  0,
                                  "plan.bak is the drawing itself",
                                  [](const fs::path& folder, const std::string& original) {
                                    ExpectConvertedAndKeptIn(folder / "plan.bak", folder / "plan.bak.1", original);
                                  }},
                      HostileCase{"TheBackupIsAHardLinkToTheDrawing",
                                  [](const fs::path& folder) {
                                    fs::create_hard_link(folder / "plan.dxf", folder / "plan.bak");
                                  },
                                  {"PATH/plan.dxf", "--font", "Liberation Sans"},
                                  0,
                                  "plan.bak.1",
                                  [](const fs::path& folder, const std::string& original) {
                                    ExpectConvertedAndKeptIn(folder / "plan.dxf", folder / "plan.bak.1", original);
                                    EXPECT_TRUE(fs::equivalent(folder / "plan.dxf", folder / "plan.bak"));
                                  }},
                      HostileCase{"TheBackupIsASymbolicLinkToTheDrawing",
                                  [](const fs::path& folder) { fs::create_symlink("plan.dxf", folder / "plan.bak"); },
                                  {"PATH/plan.dxf", "--font", "Liberation Sans"},
                                  0,
                                  "plan.bak.1",
                                  [](const fs::path& folder, const std::string& original) {
                                    ExpectConvertedAndKeptIn(folder / "plan.dxf", folder / "plan.bak.1", original);
                                    EXPECT_TRUE(fs::is_symlink(folder / "plan.bak"));
                                  }},
                      HostileCase{"AWriteProtectedDrawingIsRefused",
                                  [](const fs::path& folder) { fs::permissions(folder / "plan.dxf", fs::perms(0444)); },
                                  {"PATH/plan.dxf", "--font", "Liberation Sans"},
                                  1,
                                  "is write-protected (mode 0444)",
                                  [](const fs::path& folder, const std::string& original) {
                                    EXPECT_EQ(ReadFileBytes(folder / "plan.dxf"), original);
                                    EXPECT_FALSE(fs::exists(folder / "plan.bak"));
                                  }},
                      HostileCase{"AWriteProtectedOutputIsRefused",
                                  [](const fs::path& folder) { fs::permissions(folder / "out.dxf", fs::perms(0400)); },
                                  {"PATH/plan.dxf", "-o", "PATH/out.dxf", "--font", "Liberation Sans"},
                                  1,
                                  "is write-protected (mode 0400)",
                                  [](const fs::path& folder, const std::string& original) {
                                    EXPECT_EQ(ReadFileBytes(folder / "out.dxf"), "old");
                                    EXPECT_EQ(ReadFileBytes(folder / "plan.dxf"), original);
                                  }},
                      HostileCase{"ANamedPipeIsRefusedAtOnce",
                                  [](const fs::path& folder) {
                                    fs::remove(folder / "plan.dxf");
                                    ASSERT_EQ(::mkfifo((folder / "plan.dxf").c_str(), 0600), 0);
                                  },
                                  {"PATH/plan.dxf", "-o", "PATH/out.dxf"},
                                  1,
                                  "it is not a regular file",
                                  [](const fs::path& folder, const std::string&) {
                                    EXPECT_TRUE(fs::is_fifo(folder / "plan.dxf"));
                                    EXPECT_EQ(ReadFileBytes(folder / "out.dxf"), "old");
                                  }}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace hollowtype
