#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "outline/glyph_walk.h"
#include "platform/glyph_canvas.h"
#include "tools/dxf_reader.h"
#include "tools/private_locale.h"
#include "tools/run_command.h"
#include "tools/svg_reader.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

using Result = test::ProgramResult;
using test::ReadFileBytes;

std::string Quote(const std::string& s) { return test::ShellQuote(s); }

// An empty environment, as under cron or in a bare container, but for the
// sanitizers' settings of the sanitizer build, which the program must keep.
std::string EmptyEnvironment() {
  std::string environment = "env -i PATH=/usr/bin:/bin";
  for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(variable)) environment += " " + std::string(variable) + "=" + Quote(value);
  }
  return environment;
}

// The environments the command line runs in: a UTF-8 locale with English
// messages, none at all, Japanese.
const char* const kUtf8 = "LC_ALL=C.UTF-8";
const std::string kNoLocale = EmptyEnvironment();
const std::string kJapanese = EmptyEnvironment() + " LANG=ja_JP.UTF-8";

class CliTest : public ::testing::Test {
 protected:
  Result Cli(const std::vector<std::string>& arguments) { return CliIn(kUtf8, arguments); }
  // Runs the command line with `environment` before it and `input` as its standard input.
  Result CliIn(const std::string& environment, const std::vector<std::string>& arguments,
               const std::string& input = "") {
    std::string command = environment + " " + Quote(HOLLOWTYPE_CLI);
    for (const std::string& a : arguments) command += " " + Quote(a);
    return test::RunProgram(command, folder_.Path(), input);
  }
  // What ezdxf, an independent reader, sees in the file (one JSON line).
  std::string Ezdxf(const fs::path& file) {
    const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " +
                                Quote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/tools/check_dxf.py") + " " +
                                Quote(file.string()) + " >" + Quote((folder_ / "ezdxf").string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFileBytes(folder_ / "ezdxf");
  }
  test::ScratchFolder folder_;
};

using test::LineCount;

TEST_F(CliTest, WritesLetteringThatEzdxfLoadsAuditsCleanAndSeesAsClosedPolylines) {
  const fs::path file = folder_ / "out.dxf";
  const Result r = Cli({"Hollow 袋文字", "-o", file.string(), "--font", "IPAexMincho", "--height", "25"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Wrote " + file.string() + "\n");

  // The vertex count of every contour, as the engine reads the same font.
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  std::string vertices;
  int contours = 0;
  for (std::uint32_t code : {U'H', U'o', U'l', U'l', U'o', U'w', U'袋', U'文', U'字'}) {
    for (const auto& contour : ReadFlattenedContours(canvas, code, 5)) {
      vertices += (contours++ ? ", " : "") + std::to_string(contour.size());
    }
  }
  const std::string seen = Ezdxf(file);
  EXPECT_NE(seen.find("\"loaded\": true"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"version\": \"AC1009\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"audit_errors\": 0, \"audit_fixes\": 0"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"polylines\": " + std::to_string(contours) + ", \"closed_2d\": " + std::to_string(contours)),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("\"vertices\": [" + vertices + "]"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"layers\": [\"0\"]"), std::string::npos) << seen;
}

TEST_F(CliTest, HatchedLetteringWithAndWithoutOutlines) {
  const fs::path both = folder_ / "both.dxf", only = folder_ / "only.dxf";
  ASSERT_EQ(Cli({"OB", "-o", both.string(), "--font", "Liberation Sans", "--hatch", "--pitch", "4"}).status, 0);
  ASSERT_EQ(Cli({"OB", "-o", only.string(), "--font", "Liberation Sans", "--no-outline", "--pitch", "4"}).status, 0);
  const auto withOutlines = test::ReadDxfFile(both.string());
  const auto linesOnly = test::ReadDxfFile(only.string());
  const auto count = [](const test::ReadDxf& d, const char* type) {
    return std::count_if(d.entities.begin(), d.entities.end(), [&](auto& e) { return e.type == type; });
  };
  EXPECT_EQ(count(withOutlines, "POLYLINE"), 5);  // O: 2 contours, B: 3
  EXPECT_GT(count(withOutlines, "LINE"), 50);
  EXPECT_EQ(count(linesOnly, "POLYLINE"), 0);
  EXPECT_EQ(count(linesOnly, "LINE"), count(withOutlines, "LINE"));
  EXPECT_NE(Ezdxf(both).find("\"audit_errors\": 0"), std::string::npos);
}

TEST_F(CliTest, LegacyWritesItsOwnHeader) {
  const fs::path file = folder_ / "legacy.dxf";
  ASSERT_EQ(Cli({"A", "-o", file.string(), "--legacy", "--font", "Liberation Sans"}).status, 0);
  EXPECT_EQ(test::ReadDxfFile(file.string()).versionVariable, "$IJcadVER");
}

// One entity of either file: a closed contour or a hatch piece.
struct Drawn {
  bool contour;
  std::vector<test::ReadPoint> points;
};

std::vector<Drawn> DrawnInDxf(const test::ReadDxf& dxf) {
  std::vector<Drawn> drawn;
  for (const auto& e : dxf.entities) drawn.push_back({e.type == "POLYLINE", e.points});
  return drawn;
}

// SVG back in the DXF's axes (y up): a closed path is a contour, each subpath
// of an open path a hatch piece.
std::vector<Drawn> DrawnInSvg(const test::ReadSvg& svg) {
  std::vector<Drawn> drawn;
  for (const auto& group : svg.groups) {
    for (const auto& path : group.paths) {
      for (auto subpath : path.subpaths) {
        for (auto& p : subpath) p.y = -p.y;
        drawn.push_back({path.closed, subpath});
      }
    }
  }
  return drawn;
}

// The same lettering in both formats: every SVG point is the DXF vertex with
// y negated, to the last of the six decimals both are written with.
TEST_F(CliTest, SvgHoldsTheSameGeometryAsTheDxf) {
  const fs::path dxfFile = folder_ / "a.dxf", svgFile = folder_ / "a.svg";
  const std::vector<std::string> options = {"袋文字 Ag", "--font", "IPAexMincho", "--height", "12.5",
                                            "--oblique", "10", "--hatch", "--pitch", "0.5"};
  std::vector<std::string> toDxf = options, toSvg = options;
  toDxf.insert(toDxf.end(), {"-o", dxfFile.string()});
  toSvg.insert(toSvg.end(), {"-o", svgFile.string()});
  ASSERT_EQ(Cli(toDxf).status, 0);
  ASSERT_EQ(Cli(toSvg).status, 0);

  const test::ReadSvg svg = test::ReadSvgFile(svgFile.string());
  ASSERT_EQ(svg.error, "");
  EXPECT_NE(svg.rendered, "no");
  ASSERT_EQ(svg.groups.size(), 1u);
  EXPECT_EQ(svg.groups[0].id, "0");
  const std::vector<Drawn> inDxf = DrawnInDxf(test::ReadDxfFile(dxfFile.string()));
  const std::vector<Drawn> inSvg = DrawnInSvg(svg);
  ASSERT_EQ(inSvg.size(), inDxf.size());
  ASSERT_GT(std::count_if(inDxf.begin(), inDxf.end(), [](const Drawn& d) { return !d.contour; }), 100);
  for (std::size_t i = 0; i < inDxf.size(); ++i) {
    ASSERT_EQ(inSvg[i].contour, inDxf[i].contour) << i;
    ASSERT_EQ(inSvg[i].points.size(), inDxf[i].points.size()) << i;
    for (std::size_t k = 0; k < inDxf[i].points.size(); ++k) {
      EXPECT_EQ(inSvg[i].points[k].x, inDxf[i].points[k].x) << i << "/" << k;
      EXPECT_EQ(inSvg[i].points[k].y, inDxf[i].points[k].y) << i << "/" << k;
    }
  }
}

struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFailures : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

// Every failure: a non-zero status, one line on standard error, the old file untouched.
TEST_P(CliFailures, OneLineMessageAndNoFileTouched) {
  const fs::path file = folder_ / "out.dxf";
  test::WriteFileBytes(file, "old");
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& a : arguments) {
    if (a == "FILE") a = file.string();
  }
  const Result r = Cli(arguments);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(ReadFileBytes(file), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliFailures,
    ::testing::Values(FailureCase{"HeightNotANumber", {"A", "-o", "FILE", "--height", "1-2"}, 1},
                      FailureCase{"DivisionsNotANumber", {"A", "-o", "FILE", "--divisions", "abc"}, 1},
                      FailureCase{"ZeroPitch", {"A", "-o", "FILE", "--hatch", "--pitch", "0"}, 1},
                      FailureCase{"EmptyPitch", {"A", "-o", "FILE", "--hatch", "--pitch", ""}, 1},
                      FailureCase{"BlankText", {"   ", "-o", "FILE"}, 1},
                      FailureCase{"LegacyEmptyOblique", {"A", "-o", "FILE", "--legacy", "--oblique", ""}, 1},
                      FailureCase{"NoOutput", {"A"}, 2}, FailureCase{"NoText", {"-o", "FILE"}, 2},
                      FailureCase{"UnknownOption", {"A", "-o", "FILE", "--size", "3"}, 2},
                      FailureCase{"MissingValue", {"A", "-o", "FILE", "--height"}, 2},
                      FailureCase{"UnknownFormat", {"A", "-o", "FILE", "--format", "pdf"}, 2},
                      FailureCase{"ZeroDivisions", {"A", "-o", "FILE", "--divisions", "0"}, 1},
                      FailureCase{"NegativeDivisions", {"A", "-o", "FILE", "--divisions", "-3"}, 1},
                      FailureCase{"ZeroHeight", {"A", "-o", "FILE", "--height", "0"}, 1},
                      FailureCase{"ZeroWidthFactor", {"A", "-o", "FILE", "--width-factor", "-0.0"}, 1},
                      FailureCase{"LegacyZeroHeight", {"A", "-o", "FILE", "--legacy", "--height", "0"}, 1},
                      FailureCase{"RepeatedOutput", {"A", "-o", "FILE", "-o", "FILE"}, 2},
                      FailureCase{"RepeatedOutputByItsLongName", {"A", "-o", "FILE", "--output", "FILE"}, 2},
                      FailureCase{"RepeatedFlag", {"A", "-o", "FILE", "--hatch", "--hatch"}, 2},
                      FailureCase{"TextTwice", {"A", "--text-file", "-", "-o", "FILE"}, 2},
                      FailureCase{"TextNotUtf8", {"A\xff", "-o", "FILE"}, 2},
                      FailureCase{"FontNotUtf8", {"A", "-o", "FILE", "--font", "IPA\xe3\x81"}, 2},
                      FailureCase{"MissingTextFile", {"--text-file", "/nonexistent/text", "-o", "FILE"}, 2},
                      FailureCase{"CadWithAFile", {"A", "--cad", "-o", "FILE"}, 2},
                      FailureCase{"CadWithLegacy", {"A", "--cad", "--legacy"}, 2},
                      FailureCase{"CadConvertWithAText", {"A", "--cad-convert"}, 2},
                      FailureCase{"CadConvertWithAHeight", {"--cad-convert", "--height", "3", "-o", "FILE"}, 2},
                      FailureCase{"CadConvertToStandardOutput", {"--cad-convert", "-o", "-"}, 2},
                      FailureCase{"ShxFontWithoutCadConvert", {"A", "-o", "FILE", "--shx-font", "IPAexMincho"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With no locale at all the arguments are read as UTF-8, and the output path
// is used as the bytes given: the same file as under a UTF-8 locale.
TEST_F(CliTest, WithoutALocaleTextIsUtf8AndThePathIsTheBytesGiven) {
  const fs::path withLocale = folder_ / "袋.dxf";
  const fs::path withoutLocale = folder_ / "袋\xff\xfe.dxf";  // not UTF-8 at all
  ASSERT_EQ(Cli({"袋文字", "-o", withLocale.string(), "--font", "IPAexMincho"}).status, 0);
  const Result r = CliIn(kNoLocale, {"袋文字", "-o", withoutLocale.string(), "--font", "IPAexMincho"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(withoutLocale), ReadFileBytes(withLocale));
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  std::size_t contours = 0;
  for (std::uint32_t code : {U'袋', U'文', U'字'}) contours += ReadFlattenedContours(canvas, code, 5).size();
  EXPECT_EQ(test::ReadDxfFile(withoutLocale.string()).entities.size(), contours);
}

TEST_F(CliTest, TextIsDecodedFromTheLocalesCharacterSet) {
  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "EUC-JP"));
  const std::string localePath = std::getenv("LOCPATH");
  test::RestoreDefaultLocale();
  const fs::path utf8 = folder_ / "utf8.dxf", eucJp = folder_ / "euc.dxf";
  ASSERT_EQ(Cli({"袋文字", "-o", utf8.string(), "--font", "IPAexMincho"}).status, 0);
  const std::string euc = kNoLocale + " LOCPATH=" + Quote(localePath) + " LC_ALL=ja_JP.EUC-JP";
  const Result r = CliIn(euc, {"\xC2\xDE\xCA\xB8\xBB\xFA", "-o", eucJp.string(), "--font", "IPAexMincho"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(eucJp), ReadFileBytes(utf8));
  // A byte that is no EUC-JP is named by its offset, not drawn as a replacement character.
  const Result bad = CliIn(euc, {"\xC2\xDE\xFF", "-o", eucJp.string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("2"), std::string::npos) << bad.err;
}

// The window lays out 255 code units at most; the command line the whole text.
TEST_F(CliTest, DrawsTheWholeTextBeyond255CodeUnits) {
  const fs::path file = folder_ / "long.dxf";
  ASSERT_EQ(Cli({std::string(600, 'I'), "-o", file.string(), "--font", "Liberation Sans"}).status, 0);
  EXPECT_EQ(test::ReadDxfFile(file.string()).entities.size(), 600u);
}

TEST_F(CliTest, DashWritesTheLetteringToStandardOutputAndNothingElse) {
  const fs::path file = folder_ / "file.dxf";
  ASSERT_EQ(Cli({"AB", "-o", file.string(), "--font", "Liberation Sans"}).status, 0);
  const Result r = Cli({"AB", "-o", "-", "--font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadFileBytes(file));
  EXPECT_TRUE(r.err.empty()) << r.err;
  const Result svg = Cli({"AB", "-o", "-", "--format", "svg", "--font", "Liberation Sans"});
  EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
}

TEST_F(CliTest, TextFromAFileOrStandardInputWithoutItsLineBreak) {
  const fs::path fromArgument = folder_ / "a.dxf", fromFile = folder_ / "f.dxf", fromInput = folder_ / "i.dxf";
  test::WriteFileBytes(folder_ / "text.txt", "袋 A\r\n");
  ASSERT_EQ(Cli({"袋 A", "-o", fromArgument.string(), "--font", "IPAexMincho"}).status, 0);
  ASSERT_EQ(Cli({"--text-file", (folder_ / "text.txt").string(), "-o", fromFile.string(), "--font", "IPAexMincho"})
                .status,
            0);
  ASSERT_EQ(CliIn(kUtf8, {"--text-file", "-", "-o", fromInput.string(), "--font", "IPAexMincho"}, "袋 A\n").status, 0);
  EXPECT_EQ(ReadFileBytes(fromFile), ReadFileBytes(fromArgument));
  EXPECT_EQ(ReadFileBytes(fromInput), ReadFileBytes(fromArgument));
  const Result twoLines = CliIn(kUtf8, {"--text-file", "-", "-o", fromInput.string()}, "A\nB\n");
  EXPECT_EQ(twoLines.status, 2);
  const Result notUtf8 = CliIn(kUtf8, {"--text-file", "-", "-o", fromInput.string()}, "AB\x80");
  EXPECT_EQ(notUtf8.status, 2);
  EXPECT_NE(notUtf8.err.find("offset 2"), std::string::npos) << notUtf8.err;
}

TEST_F(CliTest, LayerOptionPutsEveryEntityOnTheLayerAndWarnsOfCharactersBeyondAscii) {
  const fs::path file = folder_ / "layer.dxf";
  Result r = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--hatch", "--layer", "Lettering"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const auto& e : test::ReadDxfFile(file.string()).entities) EXPECT_EQ(e.layer, "Lettering");
  r = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--layer", "文字"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
  EXPECT_EQ(test::ReadDxfFile(file.string()).entities.at(0).layer, "文字");
}

struct WarningCase {
  const char* name;
  std::vector<std::string> options;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class CliWarnings : public CliTest, public ::testing::WithParamInterface<WarningCase> {};

// Values that work but are almost surely mistakes: the file is written, with
// one warning on standard error.
TEST_P(CliWarnings, WriteTheFileWithOneWarning) {
  const fs::path file = folder_ / "w.dxf";
  std::vector<std::string> arguments = {"AB", "-o", file.string(), "--font", "Liberation Sans"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const Result r = Cli(arguments);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("warning: "), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Table, CliWarnings,
                         ::testing::Values(WarningCase{"ObliqueOf90", {"--oblique", "90"}},
                                           WarningCase{"ObliqueBeyondMinus90", {"--oblique", "-120"}},
                                           WarningCase{"PitchLargerThanTheLettering",
                                                       {"--height", "10", "--hatch", "--pitch", "15"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, MessagesFollowTheUsersLanguage) {
  const Result english = CliIn(kNoLocale, {"A", "-o", (folder_ / "x.dxf").string(), "--height", "abc"});
  EXPECT_EQ(english.err, "hollowtype-cli: --height: \"abc\" is not a number.\n");
  const Result japanese = CliIn(kJapanese, {"A", "-o", (folder_ / "x.dxf").string(), "--height", "abc"});
  EXPECT_EQ(japanese.err, "hollowtype-cli: 「文字高さ」の値「abc」は数値ではありません。\n");
  const Result written = CliIn(kJapanese, {"A", "-o", (folder_ / "x.dxf").string(), "--font", "Liberation Sans"});
  EXPECT_EQ(written.out, "「" + (folder_ / "x.dxf").string() + "」を書き込みました。\n");
}

// The test fonts, seen by the command line through a fontconfig file of the
// test's own that adds their folder to the system's fonts.
class CliTestFonts : public CliTest {
 protected:
  std::string Environment() {
    const fs::path config = folder_ / "fonts.conf";
    test::WriteFileBytes(config, "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                                 "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include><dir>" +
                                     std::string(HOLLOWTYPE_TEST_FONT_DIR) + "</dir></fontconfig>");
    return std::string(kUtf8) + " FONTCONFIG_FILE=" + Quote(config.string());
  }
};

// A glyph the font file cannot give fails the run, naming the character and
// the font; the old file stays.
TEST_F(CliTestFonts, DamagedGlyphFailsTheRunNamingTheCharacterAndTheFont) {
  const fs::path file = folder_ / "out.dxf";
  test::WriteFileBytes(file, "old");
  const Result r = CliIn(Environment(), {"LO", "-o", file.string(), "--font", "HT Test Damaged"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("U+004F"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("HT Test Damaged"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(file), "old");
}

struct SubstitutionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> warnings;  // each the start of one line of standard error
};

void PrintTo(const SubstitutionCase& c, std::ostream* os) { *os << c.name; }

class CliSubstitutions : public CliTestFonts, public ::testing::WithParamInterface<SubstitutionCase> {};

// What the window's rules draw without a word, the command line names: the
// run still succeeds.
TEST_P(CliSubstitutions, AreNamedOnStandardError) {
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.insert(arguments.end(), {"-o", (folder_ / "s.dxf").string()});
  const Result r = CliIn(Environment(), arguments);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LineCount(r.err), static_cast<int>(GetParam().warnings.size())) << r.err;
  for (const std::string& warning : GetParam().warnings) {
    EXPECT_NE(r.err.find("hollowtype-cli: warning: " + warning), std::string::npos) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliSubstitutions,
    ::testing::Values(
        SubstitutionCase{"FallbackFont", {"日本 AB", "--font", "Liberation Serif"},
                         {"the font \"Liberation Serif\" lacks \"日本\": drawn from the font \"IPAMincho\"."}},
        SubstitutionCase{"NoFallback", {"日本 AB", "--font", "Liberation Serif", "--no-fallback"},
                         {"the font \"Liberation Serif\" lacks \"日本\": drawn as the font's default glyph."}},
        SubstitutionCase{"ControlCharacter", {"A\tB", "--font", "Liberation Serif"},
                         {"the font \"Liberation Serif\" lacks \"U+0009\""}},
        SubstitutionCase{"FontWithoutA", {"L", "--font", "HT Test Supplement"},
                         {"the font \"HT Test Supplement\" has no \"A\""}},
        SubstitutionCase{"FontWithoutCharacterMap", {"AL", "--font", "HT Test NoCmap"},
                         {"the font \"HT Test NoCmap\" has no usable character map"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, VersionAndFontList) {
  const Result version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("hollowtype-cli 1.", 0), 0u) << version.out;
  const Result fonts = Cli({"--list-fonts"});
  EXPECT_EQ(fonts.status, 0);
  EXPECT_NE(fonts.out.find("\nIPAPMincho (IPA P明朝)  [Windows: ＭＳ Ｐ明朝, MS PMincho]\n"), std::string::npos)
      << fonts.out;
  EXPECT_NE(fonts.out.find("\nLiberation Sans\n"), std::string::npos);
}

TEST_F(CliTest, HelpDocumentsTheOptions) {
  const Result r = Cli({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--font",
                             "--bold",
                             "--italic",
                             "--height",
                             "--width-factor",
                             "--oblique",
                             "--divisions",
                             "--hatch",
                             "--pitch",
                             "--no-outline",
                             "--legacy",
                             "--format",
                             "-o",
                             "--text-file",
                             "--layer",
                             "--list-fonts",
                             "--version",
                             "--no-fallback",
                             "--cad",
                             "--cad-convert",
                             "--shx-font",
                             "HOLLOWTYPE_CAD_PROGID",
                             "--tolerance",
                             "--arcs",
                             "--merge",
                             "--offset",
                             "--hatch-angle",
                             "--cross-hatch"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

// What ezdxf makes of lettering with arcs (tests/tools/check_arcs.py).
std::string EzdxfArcs(const fs::path& file, const fs::path& report) {
  const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " +
                              Quote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/tools/check_arcs.py") + " " +
                              Quote(file.string()) + " >" + Quote(report.string());
  EXPECT_EQ(std::system(command.c_str()), 0);
  return ReadFileBytes(report);
}

double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 4));
}

TEST_F(CliTest, ArcsAreReadByEzdxfAndTheHatchEndsOnThem) {
  const fs::path arcs = folder_ / "arcs.dxf", lines = folder_ / "lines.dxf";
  const std::vector<std::string> common{"O@gS", "--font",  "Liberation Sans", "--height",
                                        "100",  "--hatch", "--pitch",         "3"};
  std::vector<std::string> withArcs = common;
  withArcs.insert(withArcs.end(), {"-o", arcs.string(), "--arcs", "--hatch-angle", "30", "--cross-hatch"});
  std::vector<std::string> withLines = common;
  withLines.insert(withLines.end(), {"-o", lines.string(), "--tolerance", "0.01"});
  ASSERT_EQ(Cli(withArcs).status, 0);
  ASSERT_EQ(Cli(withLines).status, 0);
  const std::string seenArcs = EzdxfArcs(arcs, folder_ / "arcs.json");
  const std::string seenLines = EzdxfArcs(lines, folder_ / "lines.json");
  EXPECT_EQ(JsonNumber(seenArcs, "audit_errors"), 0) << seenArcs;
  EXPECT_GT(JsonNumber(seenArcs, "arcs"), 20) << seenArcs;
  EXPECT_EQ(JsonNumber(seenLines, "arcs"), 0) << seenLines;
  // Ends on the arcs as ezdxf reads them, to the last decimal written.
  EXPECT_LT(JsonNumber(seenArcs, "farthest_hatch_end"), 2e-6) << seenArcs;
  EXPECT_LT(JsonNumber(seenLines, "farthest_hatch_end"), 2e-6) << seenLines;
  // At the same tolerance a small share of the vertices.
  EXPECT_LT(JsonNumber(seenArcs, "vertices") * 3, JsonNumber(seenLines, "vertices")) << seenArcs << seenLines;
}

TEST_F(CliTest, ValuesTheCuttersOptionsCannotUseWriteNothing) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--tolerance", "0"}, 1, "0.000001"},   {{"--tolerance", "-1"}, 1, "0.000001"},
      {{"--tolerance", "fine"}, 1, "fine"},    {{"--hatch", "--hatch-angle", "steep"}, 1, "steep"},
      {{"--offset", "-60"}, 1, "-60"},         {{"--offset", "x"}, 1, "\"x\""},
      {{"--hatch-angle", "30"}, 2, "--hatch"}, {{"--divisions", "8", "--arcs"}, 2, "--divisions"},
  };
  const fs::path file = folder_ / "out.dxf";
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"袋", "-o", file.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Result r = Cli(arguments);
    EXPECT_EQ(r.status, c.status) << c.options[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file)) << c.options[1];
  }
}

TEST_F(CliTest, SynthesisedBoldTellsThatMergingJoinsItsCrossingContours) {
  const fs::path file = folder_ / "out.dxf";
  const Result crossing = Cli({"袋", "-o", file.string(), "--font", "IPAexMincho", "--bold"});
  ASSERT_EQ(crossing.status, 0);
  EXPECT_NE(crossing.err.find("--merge"), std::string::npos) << crossing.err;
  const Result merged = Cli({"袋", "-o", file.string(), "--font", "IPAexMincho", "--bold", "--merge"});
  ASSERT_EQ(merged.status, 0);
  EXPECT_EQ(merged.err, "");
  const Result ownBold = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--bold"});
  EXPECT_EQ(ownBold.err, "");
}

TEST_F(CliTest, MergedAndOffsetLetteringInSvgToo) {
  const fs::path svg = folder_ / "out.svg";
  // Grown by 15 the two rings run into each other: one outline, their holes
  // before it.
  ASSERT_EQ(Cli({"OO", "-o", svg.string(), "--font", "Liberation Sans", "--offset", "15"}).status, 0);
  const std::string merged = ReadFileBytes(svg);
  EXPECT_EQ(std::count(merged.begin(), merged.end(), 'Z'), 3) << merged;
  ASSERT_EQ(Cli({"O", "-o", svg.string(), "--font", "Liberation Sans", "--offset", "2", "--arcs"}).status, 0);
  const std::string grown = ReadFileBytes(svg);
  EXPECT_NE(grown.find('A'), std::string::npos);
  EXPECT_EQ(test::ReadSvgFile(svg.string()).error, "");
}

}  // namespace
}  // namespace hollowtype
