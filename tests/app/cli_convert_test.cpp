#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 15 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TEXT entities left as they are: 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("handle " + Handle("empty") + " on layer ANNO \"\": the text is empty"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("handle " + Handle("centered")), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--aligned-at-insertion-point"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Replaced " + drawing_.string()), std::string::npos) << r.out;

  const test::ConversionFacts facts = test::CompareConversion(Backup(), drawing_);
  EXPECT_EQ(facts.at("audit"), (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts.at("removed").size(), 15u);
  EXPECT_TRUE(facts.at("changed").empty());
}

TEST_F(CliConvert, OutputFileLeavesTheDrawingAsItWas) {
  const fs::path out = folder_ / "out.dxf";
  const Result r = Convert({"DRAWING", "-o", out.string(), "--layer", "文字レイヤー", "--hatch", "--pitch", "0.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(drawing_), original_);
  EXPECT_FALSE(fs::exists(Backup()));
  EXPECT_NE(r.out.find("TEXT entities converted to hollow lettering: 10 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Wrote " + out.string()), std::string::npos) << r.out;
  const test::ConversionFacts facts = test::CompareConversion(drawing_, out);
  EXPECT_EQ(facts.at("added_types"), (std::vector<std::string>{"LINE", "POLYLINE"}));
  EXPECT_EQ(facts.at("added_layers"), std::vector<std::string>{"文字レイヤー"});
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
                      FailureCase{"ZeroPitch", {"DRAWING", "--hatch", "--pitch", "0", "-o", "OUT"}, 1, "pitch"},
                      FailureCase{"DivisionsOutOfRange", {"DRAWING", "--divisions", "0", "-o", "OUT"}, 1, "1"},
                      FailureCase{"NoDrawing", {"-o", "OUT"}, 2, "convert --help"},
                      FailureCase{"TwoDrawings", {"DRAWING", "DRAWING"}, 2, "convert --help"},
                      FailureCase{"UnknownOption", {"DRAWING", "--height", "3"}, 2, "--height"},
                      FailureCase{"BoldWithoutFont", {"DRAWING", "--bold"}, 2, "--font"},
                      FailureCase{"RepeatedOutput", {"DRAWING", "-o", "OUT", "--output", "OUT"}, 2, "--output"},
                      FailureCase{"LayerNotUtf8", {"DRAWING", "--layer", "\xff"}, 2, "--layer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowtype
