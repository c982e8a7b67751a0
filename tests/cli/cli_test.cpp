/*
 * Runs the command-line program as a child process and judges it from outside, by its exit status,
 * its two output streams and the bytes of the files it writes. The fixture turns an environment
 * prefix and quoted arguments into a shell command, and the tests read the result back with the
 * DXF, SVG and PNG readers or hand it to ezdxf. Many expectations come by a second route: the
 * glyph engine called in this process, the same lettering in another format, or another run that
 * must write the same bytes. Tables of failures, warnings, typesetting, substitutions and faces
 * reuse the fixture through parameterised subclasses. In them status 2 mostly stands for arguments
 * that cannot be used, and 1 for a run that fails while lettering or writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fonts/glyph_canvas.h"
#include "outline/glyph_walk.h"
#include "raster/lettering_raster.h"
#include "tools/dxf_lettering.h"
#include "tools/dxf_reader.h"
#include "tools/png_reader.h"
#include "tools/private_locale.h"
#include "tools/run_command.h"
#include "tools/scratch_folder.h"
#include "tools/svg_reader.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

using Result = test::ProgramResult;
using test::ReadFileBytes;

// The commands go through a shell, so a text such as "袋文字 A" or a path with odd bytes has to pass
// through here to arrive as one unchanged argument.
std::string Quote(const std::string& s) { return test::ShellQuote(s); }

// An empty environment, as under cron or in a bare container, but for the
// sanitizers' settings of the sanitizer build, which the program must keep.
std::string EmptyEnvironment() {
  // env -i drops the variables inherited from the test runner, so its language and locale settings
  // cannot leak into a run. The result is a command prefix, not a finished command: env takes
  // NAME=value words until the first word without an equals sign, so callers can append more
  // assignments before the program's path.
  std::string environment = "env -i PATH=/usr/bin:/bin";
  for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    // An unset variable is left out altogether rather than passed on empty. The value is quoted
    // because the shell splits the prefix into words.
    if (const char* value = std::getenv(variable)) environment += " " + std::string(variable) + "=" + Quote(value);
  }
  return environment;
}

// The environments the command line runs in: a UTF-8 locale with English
// messages, none at all, Japanese.
const char* const kUtf8 = "LC_ALL=C.UTF-8";
// Filled once, before main runs, from the environment the test program was started with. Changes
// made by a test later on, such as a private locale, do not show in it.
const std::string kNoLocale = EmptyEnvironment();
// LANG is enough here because LC_ALL and the LC_ variables, which take precedence over it, went
// with env -i.
const std::string kJapanese = EmptyEnvironment() + " LANG=ja_JP.UTF-8";

// GoogleTest builds a new fixture object for each test and each table row, so every one starts
// with its own folder_ and names like out.dxf can be reused among them. Within one test the files
// stay from run to run, which the comparisons of two outputs depend on.
class CliTest : public ::testing::Test {
 protected:
  // The prefix used here is a plain shell assignment, not env -i: the rest of the runner's
  // environment is inherited and LC_ALL overrides its locale settings.
  Result Cli(const std::vector<std::string>& arguments) { return CliIn(kUtf8, arguments); }
  // Runs the command line with `environment` before it and `input` as its standard input.
  Result CliIn(const std::string& environment, const std::vector<std::string>& arguments,
               const std::string& input = "") {
    // The environment goes in unquoted, since the shell must see it as separate assignments or as
    // the env command. A value with special characters therefore has to be quoted by whoever
    // builds the prefix.
    std::string command = environment + " " + Quote(HOLLOWTYPE_CLI);
    // An empty argument must remain a word of its own: the EmptyPitch case passes "" as the value
    // of --pitch, and without that word the option would have no value at all, which is a
    // different error.
    for (const std::string& a : arguments) command += " " + Quote(a);
    return test::RunProgram(command, folder_.Path(), input);
  }
  // What ezdxf, an independent reader, sees in the file (one JSON line).
  std::string Ezdxf(const fs::path& file) {
    // std::system returns a status and no output, so the script's report goes through a file in
    // the scratch folder. A second call in the same test overwrites it, which is harmless because
    // the text has been read by then.
    const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " +
                                Quote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/tools/check_dxf.py") + " " +
                                Quote(file.string()) + " >" + Quote((folder_ / "ezdxf").string());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a string. The report is still returned after a failure.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFileBytes(folder_ / "ezdxf");
  }
  test::ScratchFolder folder_;
};

using test::LineCount;

// Compares ezdxf's view of the file with the contours the engine gives in this process. The vertex
// counts are compared as one ordered list, so letters or contours written in another order fail
// just as missing points do.
TEST_F(CliTest, WritesLetteringThatEzdxfLoadsAuditsCleanAndSeesAsClosedPolylines) {
  const fs::path file = folder_ / "out.dxf";
  const Result r = Cli({"Hollow 袋文字", "-o", file.string(), "--font", "IPAexMincho", "--height", "25"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Wrote " + file.string() + "\n");

  // The vertex count of every contour, as the engine reads the same font.
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  // Built in the form of the script's JSON list, to be searched for as text.
  std::string vertices;
  int contours = 0;
  // The blank in the text is left out because it draws no contour, while the repeated "l" and "o"
  // stand here twice, as each occurrence is written again.
  for (std::uint32_t code : {U'H', U'o', U'l', U'l', U'o', U'w', U'袋', U'文', U'字'}) {
    // The third argument has to give the same flattening as the run above, which sets no option
    // for it. If the program's default changes, this number must follow.
    for (const auto& contour : ReadFlattenedContours(canvas, code, 5)) {
      // The counter also decides the separator: it is zero for the first contour, so no comma
      // leads the list. Contours of 12 and 8 points give "12, 8" and a count of 2.
      vertices += (contours++ ? ", " : "") + std::to_string(contour.size());
    }
  }
  const std::string seen = Ezdxf(file);
  EXPECT_NE(seen.find("\"loaded\": true"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"version\": \"AC1009\""), std::string::npos) << seen;
  // The two keys are matched as one piece of text, so their order and the spacing of the script's
  // JSON are part of what is checked. The same goes for the pair of polyline counts below.
  EXPECT_NE(seen.find("\"audit_errors\": 0, \"audit_fixes\": 0"), std::string::npos) << seen;
  // The total and the number of closed polylines must both equal the engine's count: an open
  // contour lowers the second, a stray polyline raises the first.
  EXPECT_NE(seen.find("\"polylines\": " + std::to_string(contours) + ", \"closed_2d\": " + std::to_string(contours)),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("\"vertices\": [" + vertices + "]"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"layers\": [\"0\"]"), std::string::npos) << seen;
}

TEST_F(CliTest, HatchedLetteringWithAndWithoutOutlines) {
  const fs::path both = folder_ / "both.dxf", only = folder_ / "only.dxf";
  ASSERT_EQ(Cli({"OB", "-o", both.string(), "--font", "Liberation Sans", "--hatch", "--pitch", "4"}).status, 0);
  // No --hatch here: --no-outline alone has to bring the hatching with it, as the equal line
  // counts below require.
  ASSERT_EQ(Cli({"OB", "-o", only.string(), "--font", "Liberation Sans", "--no-outline", "--pitch", "4"}).status, 0);
  const auto withOutlines = test::ReadDxfFile(both.string());
  const auto linesOnly = test::ReadDxfFile(only.string());
  const auto count = [](const test::ReadDxf& d, const char* type) {
    return std::count_if(d.entities.begin(), d.entities.end(), [&](auto& e) { return e.type == type; });
  };
  EXPECT_EQ(count(withOutlines, "POLYLINE"), 5);  // O: 2 contours, B: 3
  // A loose lower bound that proves there is hatching at all. The exact check is the comparison of
  // the two files, which would also hold for two files without lines.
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
  // In the DXF's axes whichever file they came from, so two entities can be compared point by
  // point.
  std::vector<test::ReadPoint> points;
};

// Keeps the order of the file, because the comparison goes by index. Whatever is not a POLYLINE
// counts as a hatch piece.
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
      // Taken by value because the points are changed and the drawing passed in is const. An open
      // path with three subpaths becomes three pieces here, to match three separate lines in the
      // DXF.
      for (auto subpath : path.subpaths) {
        // A point on the baseline becomes -0.0, which compares equal to 0.0, so the exact
        // comparison of coordinates still holds.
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
  // Shared by both runs, so that they differ in the output path alone. The ending of that path
  // chooses the format.
  const std::vector<std::string> options = {"袋文字 Ag", "--font", "IPAexMincho", "--height", "12.5",
                                            "--oblique", "10",     "--hatch",     "--pitch",  "0.5"};
  std::vector<std::string> toDxf = options, toSvg = options;
  toDxf.insert(toDxf.end(), {"-o", dxfFile.string()});
  toSvg.insert(toSvg.end(), {"-o", svgFile.string()});
  ASSERT_EQ(Cli(toDxf).status, 0);
  ASSERT_EQ(Cli(toSvg).status, 0);

  const test::ReadSvg svg = test::ReadSvgFile(svgFile.string());
  ASSERT_EQ(svg.error, "");
  // Of the values the reader can report here, "no" alone fails the test; a drawing it did not try
  // to render passes.
  EXPECT_NE(svg.rendered, "no");
  ASSERT_EQ(svg.groups.size(), 1u);
  // The group carries the name of the DXF layer, and "0" is the layer used when no --layer is
  // given.
  EXPECT_EQ(svg.groups[0].id, "0");
  const std::vector<Drawn> inDxf = DrawnInDxf(test::ReadDxfFile(dxfFile.string()));
  const std::vector<Drawn> inSvg = DrawnInSvg(svg);
  // Fatal, as are the checks of the point counts in the loop: the indexing below would read past
  // the end of the shorter list.
  ASSERT_EQ(inSvg.size(), inDxf.size());
  // Makes sure that there are hatch pieces to compare. Without them the loop would pass on the
  // outlines alone.
  ASSERT_GT(std::count_if(inDxf.begin(), inDxf.end(), [](const Drawn& d) { return !d.contour; }), 100);
  for (std::size_t i = 0; i < inDxf.size(); ++i) {
    ASSERT_EQ(inSvg[i].contour, inDxf[i].contour) << i;
    ASSERT_EQ(inSvg[i].points.size(), inDxf[i].points.size()) << i;
    for (std::size_t k = 0; k < inDxf[i].points.size(); ++k) {
      // Exact equality is possible because both numbers were parsed from the same six decimals:
      // 12.345678 and -12.345678 read as doubles that differ in sign only. A tolerance here would
      // hide a difference in rounding between the two writers.
      EXPECT_EQ(inSvg[i].points[k].x, inDxf[i].points[k].x) << i << "/" << k;
      EXPECT_EQ(inSvg[i].points[k].y, inDxf[i].points[k].y) << i << "/" << k;
    }
  }
}

// One row of the failure table. The name becomes part of the test's name, so it must be unique in
// the table and consist of letters and digits.
struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be described by the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFailures : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

// Every failure: a non-zero status, one line on standard error, the old file untouched.
TEST_P(CliFailures, OneLineMessageAndNoFileTouched) {
  const fs::path file = folder_ / "out.dxf";
  // The old content shows that a refused run does not even truncate its output file. For rows that
  // do not name the file, the status and the message are the real check.
  test::WriteFileBytes(file, "old");
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& a : arguments) {
    // The table is built before any scratch folder exists, so its rows hold the word FILE where
    // the path belongs. It is replaced only as a whole argument: {"A", "-o", "FILE"} works,
    // whereas "--output=FILE" would be passed on literally. The arguments were copied above
    // because the parameter is const.
    if (a == "FILE") a = file.string();
  }
  const Result r = Cli(arguments);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(ReadFileBytes(file), "old");
}

// Many rows sit on the edge of what a parser could let through. "1-2" begins with a valid number,
// so the whole value has to be read; "-0.0" is zero despite its sign; "--height=3" and "--height
// 4" count as the same option given twice; "IPA\xe3\x81" ends inside a three-byte UTF-8 sequence.
// A height of 10000 at a pitch of 0.01 would mean about a million hatch lines and is refused even
// though hatching is off. Text that is valid but draws nothing ends with status 1, not 2.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFailures,
    ::testing::Values(
        FailureCase{"HeightNotANumber", {"A", "-o", "FILE", "--height", "1-2"}, 2},
        FailureCase{"HeightNotANumberAfterEquals", {"A", "-o", "FILE", "--height=abc"}, 2},
        FailureCase{"DivisionsNotANumber", {"A", "-o", "FILE", "--divisions", "abc"}, 2},
        FailureCase{"ZeroPitch", {"A", "-o", "FILE", "--hatch", "--pitch", "0"}, 2},
        FailureCase{"NegativePitch", {"A", "-o", "FILE", "--hatch", "--pitch", "-1"}, 2},
        FailureCase{"NegativePitchWithoutHatching", {"A", "-o", "FILE", "--pitch=-1"}, 2},
        FailureCase{"FarTooManyHatchLines", {"A", "-o", "FILE", "--hatch", "--pitch", "1e-5"}, 2},
        FailureCase{"EmptyPitch", {"A", "-o", "FILE", "--hatch", "--pitch", ""}, 2},
        // A pitch given is checked against the height even without hatching.
        FailureCase{"PitchWithoutHatchingAndNoHeight", {"A", "-o", "FILE", "--height=", "--pitch", "1"}, 2},
        FailureCase{"PitchWithoutHatchingFarTooFine", {"A", "-o", "FILE", "--height", "10000", "--pitch", "0.01"}, 2},
        FailureCase{"BlankText", {"   ", "-o", "FILE"}, 1},
        FailureCase{"OnlyAZeroWidthJoiner", {"\u200D", "-o", "FILE", "--font", "DejaVu Sans"}, 1},
        FailureCase{"TooSmallForAnyContour", {"A", "-o", "FILE", "--height", "1e-9"}, 1},
        FailureCase{"NothingDrawnToStandardOutput", {"\u200D", "-o", "-", "--font", "DejaVu Sans"}, 1},
        FailureCase{"LegacyEmptyOblique", {"A", "-o", "FILE", "--legacy", "--oblique", ""}, 2},
        FailureCase{"NoOutput", {"A"}, 2}, FailureCase{"NoText", {"-o", "FILE"}, 2},
        FailureCase{"UnknownOption", {"A", "-o", "FILE", "--size", "3"}, 2},
        FailureCase{"MissingValue", {"A", "-o", "FILE", "--height"}, 2},
        FailureCase{"UnknownFormat", {"A", "-o", "FILE", "--format", "pdf"}, 2},
        FailureCase{"ZeroDivisions", {"A", "-o", "FILE", "--divisions", "0"}, 2},
        FailureCase{"NegativeDivisions", {"A", "-o", "FILE", "--divisions", "-3"}, 2},
        FailureCase{"ZeroHeight", {"A", "-o", "FILE", "--height", "0"}, 2},
        FailureCase{"ZeroWidthFactor", {"A", "-o", "FILE", "--width-factor", "-0.0"}, 2},
        FailureCase{"LegacyZeroHeight", {"A", "-o", "FILE", "--legacy", "--height", "0"}, 2},
        FailureCase{"ValueOfAFlag", {"A", "-o", "FILE", "--hatch=1"}, 2},
        FailureCase{"UnknownOptionWithAValue", {"A", "-o", "FILE", "--size=3"}, 2},
        FailureCase{"RepeatedOptionWithAValue", {"A", "-o", "FILE", "--height=3", "--height", "4"}, 2},
        FailureCase{"ResolutionOfADrawing", {"A", "-o", "FILE", "--dpi", "100"}, 2},
        FailureCase{"ZeroResolution", {"A", "-o", "FILE", "--format", "png", "--dpi", "0"}, 2},
        FailureCase{"ResolutionNotANumber", {"A", "-o", "FILE", "--format", "png", "--dpi", "x"}, 2},
        FailureCase{"FarTooLargeAPicture", {"A", "-o", "FILE", "--format", "png", "--dpi", "1e6"}, 1},
        FailureCase{"RepeatedOutput", {"A", "-o", "FILE", "-o", "FILE"}, 2},
        FailureCase{"RepeatedOutputByItsLongName", {"A", "-o", "FILE", "--output", "FILE"}, 2},
        FailureCase{"RepeatedFlag", {"A", "-o", "FILE", "--hatch", "--hatch"}, 2},
        FailureCase{"TextTwice", {"A", "--text-file", "-", "-o", "FILE"}, 2},
        FailureCase{"TextNotUtf8", {"A\xff", "-o", "FILE"}, 2},
        FailureCase{"FontNotUtf8", {"A", "-o", "FILE", "--font", "IPA\xe3\x81"}, 2},
        FailureCase{"MissingTextFile", {"--text-file", "/nonexistent/text", "-o", "FILE"}, 2},
        FailureCase{"FolderAsTextFile", {"--text-file", "/", "-o", "FILE"}, 2},
        FailureCase{"CadWithAFile", {"A", "--cad", "-o", "FILE"}, 2},
        FailureCase{"CadWithLegacy", {"A", "--cad", "--legacy"}, 2},
        FailureCase{"CadConvertWithAText", {"A", "--cad-convert"}, 2},
        FailureCase{"CadConvertWithAHeight", {"--cad-convert", "--height", "3", "-o", "FILE"}, 2},
        FailureCase{"CadConvertToStandardOutput", {"--cad-convert", "-o", "-"}, 2},
        FailureCase{"CadConvertAligned", {"--cad-convert", "--align", "right", "-o", "FILE"}, 2},
        FailureCase{"ShxFontWithoutCadConvert", {"A", "-o", "FILE", "--shx-font", "IPAexMincho"}, 2},
        FailureCase{"UnknownAlignment", {"A", "-o", "FILE", "--align", "justify"}, 2},
        FailureCase{"LetterSpacingNotANumber", {"A", "-o", "FILE", "--letter-spacing", "1mm"}, 2},
        FailureCase{"ZeroLineSpacing", {"A", "-o", "FILE", "--line-spacing", "0"}, 2},
        // The second letter would stand where doubles cannot hold its shape.
        FailureCase{"LetterSpacingThatLosesTheLetters", {"AB", "-o", "FILE", "--letter-spacing", "-1e300"}, 1},
        FailureCase{"HeightOfTwoCharacters", {"A", "-o", "FILE", "--height-of", "AB"}, 2},
        FailureCase{"HeightOfABlank", {"A", "-o", "FILE", "--height-of", "　"}, 1},
        FailureCase{"LegacyWithHeightOf", {"A", "-o", "FILE", "--legacy", "--height-of", "em"}, 2},
        // Values that would take minutes and gigabytes of points.
        FailureCase{
            "FarTooFineToMerge", {"看板", "-o", "FILE", "--height", "100000", "--tolerance", "0.000001", "--merge"}, 2},
        FailureCase{"FarTooFineForArcs", {"看板", "-o", "FILE", "--height", "1e12", "--arcs"}, 2},
        FailureCase{"FarTooLargeAnOffset", {"看板", "-o", "FILE", "--offset", "1000000000"}, 2}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A file name that does not say what to write is refused unless --format
// does; the file stays as it was.
TEST_F(CliTest, AnOutputWhoseNameNamesNoFormatNeedsTheFormat) {
  // An unknown ending, no ending, and a known one that is not the last: "lettering.dxf.bak" must
  // not pass for a DXF.
  for (const char* name : {"lettering.txt", "lettering", "lettering.dxf.bak"}) {
    const fs::path file = folder_ / name;
    test::WriteFileBytes(file, "old");
    const Result refused = Cli({"A", "-o", file.string()});
    EXPECT_EQ(refused.status, 2) << name;
    EXPECT_NE(refused.err.find("end it in .dxf, .svg or .png, or give the format with --format"), std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFileBytes(file), "old");
    // The same path again, now with the format given. The old content has to give way, so the
    // refusal above was due to the name and not to the file being there.
    const Result written = Cli({"A", "-o", file.string(), "--format", "dxf"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(ReadFileBytes(file).find("AC1009"), std::string::npos) << name;
  }
  // The ending is recognised without regard to case.
  const Result upperCase = Cli({"A", "-o", (folder_ / "LETTERING.DXF").string()});
  EXPECT_EQ(upperCase.status, 0) << upperCase.err;
}

// The picture of the lettering: the contours and hatch lines of the drawing
// the same values write, pixel for pixel, at the resolution asked for, one
// drawing unit to the millimetre, black on white.
TEST_F(CliTest, PngIsThePictureOfTheDrawingsGeometryAtItsResolution) {
  const std::vector<std::string> values = {"袋文字 AB", "--font",  "IPAexMincho", "--height",
                                           "30",        "--hatch", "--pitch",     "2"};
  // Appends the output options to one set of values, so the drawing and the pictures can differ
  // only in what is passed here.
  const auto run = [&](std::vector<std::string> output) {
    std::vector<std::string> arguments = values;
    arguments.insert(arguments.end(), output.begin(), output.end());
    return Cli(arguments);
  };
  const fs::path dxf = folder_ / "a.dxf", png = folder_ / "a.png";
  ASSERT_EQ(run({"-o", dxf.string()}).status, 0);
  const Result written = run({"-o", png.string(), "--dpi", "150"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "Wrote " + png.string() + "\n");

  const test::ReadPng picture = test::ParsePng(ReadFileBytes(png));
  ASSERT_TRUE(picture.valid) << picture.problem;
  // PNG stores its resolution as whole pixels per metre: 150 / 0.0254 is 5905.5, stored as 5906.
  // For the 300 dpi checked at the end it is 11811.
  EXPECT_EQ(picture.pixelsPerMetre, std::lround(150 / 0.0254));
  // The expected picture is drawn from the DXF as read back, not from the engine's own contours.
  // The two outputs must therefore agree to the pixel although the DXF coordinates are rounded to
  // its decimals.
  const RecordedLettering lettering = test::LetteringOfDxf(test::ReadDxfFile(dxf.string()));
  const double pixelsPerUnit = 150 / 25.4;
  // At 150 dpi a unit is 5.9 pixels, so the margin is 6 whole pixels on a side. Scale and margin
  // must be those of the program, or the sizes below already differ.
  const int margin = static_cast<int>(std::ceil(pixelsPerUnit));  // a millimetre of white
  const RasterView view = ViewAtScale(ExtentOf(lettering), pixelsPerUnit, margin);
  ASSERT_EQ(picture.width, view.width);
  ASSERT_EQ(picture.height, view.height);
  const GrayPicture expected = RasterizeLettering(lettering, view);
  EXPECT_TRUE(picture.pixels == expected.pixels);
  // The expected picture comes from the same rasteriser, so two blank pictures would compare
  // equal. The count of dark pixels rules that out, and the first pixel, which lies in the margin,
  // must be white.
  EXPECT_GT(std::count_if(picture.pixels.begin(), picture.pixels.end(), [](std::uint8_t p) { return p < 128; }), 2000);
  EXPECT_EQ(picture.pixels.front(), 255);

  // By --format, to standard output: the same picture; 300 dpi unless asked.
  EXPECT_EQ(run({"-o", "-", "--format", "png", "--dpi", "150"}).out, ReadFileBytes(png));
  ASSERT_EQ(run({"-o", png.string()}).status, 0);
  EXPECT_EQ(test::ParsePng(ReadFileBytes(png)).pixelsPerMetre, std::lround(300 / 0.0254));
}

// With no locale at all the arguments are read as UTF-8, and the output path
// is used as the bytes given: the same file as under a UTF-8 locale.
TEST_F(CliTest, WithoutALocaleTextIsUtf8AndThePathIsTheBytesGiven) {
  const fs::path withLocale = folder_ / "袋.dxf";
  // These two bytes occur in no UTF-8 text. A program that decoded the path and encoded it again
  // would write to another name, and the read below would not find the file.
  const fs::path withoutLocale = folder_ / "袋\xff\xfe.dxf";  // not UTF-8 at all
  ASSERT_EQ(Cli({"袋文字", "-o", withLocale.string(), "--font", "IPAexMincho"}).status, 0);
  const Result r = CliIn(kNoLocale, {"袋文字", "-o", withoutLocale.string(), "--font", "IPAexMincho"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(withoutLocale), ReadFileBytes(withLocale));
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  // Equal files alone could both be wrong in the same way, so the number of entities is also
  // compared with the engine's contours of the three characters.
  std::size_t contours = 0;
  for (std::uint32_t code : {U'袋', U'文', U'字'}) contours += ReadFlattenedContours(canvas, code, 5).size();
  EXPECT_EQ(test::ReadDxfFile(withoutLocale.string()).entities.size(), contours);
}

TEST_F(CliTest, TextIsDecodedFromTheLocalesCharacterSet) {
  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "EUC-JP"));
  // The path has to be copied into a string before the locale is restored, because the pointer
  // from getenv may not outlive a change of the environment. The fatal check comes first: a
  // std::string must not be built from a null pointer, which getenv returns for an unset variable.
  const std::string localePath = std::getenv("LOCPATH");
  test::RestoreDefaultLocale();
  const fs::path utf8 = folder_ / "utf8.dxf", eucJp = folder_ / "euc.dxf";
  ASSERT_EQ(Cli({"袋文字", "-o", utf8.string(), "--font", "IPAexMincho"}).status, 0);
  // Starts from the empty environment, so that LOCPATH, where glibc looks for compiled locales,
  // and LC_ALL are the only locale settings the program sees.
  const std::string euc = kNoLocale + " LOCPATH=" + Quote(localePath) + " LC_ALL=ja_JP.EUC-JP";
  // The six bytes are 袋文字 in EUC-JP, two to a character. Read as UTF-8 they would be invalid, so
  // the run can succeed only by decoding them with the locale's character set.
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
  // An "I" of this font is a single contour, so the number of entities equals the number of
  // letters drawn. A text cut at 255 would give 255 of them.
  ASSERT_EQ(Cli({std::string(600, 'I'), "-o", file.string(), "--font", "Liberation Sans"}).status, 0);
  EXPECT_EQ(test::ReadDxfFile(file.string()).entities.size(), 600u);
}

TEST_F(CliTest, DashWritesTheLetteringToStandardOutputAndNothingElse) {
  const fs::path file = folder_ / "file.dxf";
  ASSERT_EQ(Cli({"AB", "-o", file.string(), "--font", "Liberation Sans"}).status, 0);
  const Result r = Cli({"AB", "-o", "-", "--font", "Liberation Sans"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Byte for byte the file of the run before, so the "Wrote" line that goes with a named file must
  // be absent here.
  EXPECT_EQ(r.out, ReadFileBytes(file));
  EXPECT_TRUE(r.err.empty()) << r.err;
  // A dash has no ending to tell the format. The run above shows DXF as the default, so SVG has to
  // be asked for.
  const Result svg = Cli({"AB", "-o", "-", "--format", "svg", "--font", "Liberation Sans"});
  // Searching backwards from position 0 can match at the very start only, so this tests for a
  // prefix.
  EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
}

TEST_F(CliTest, ATextFileThatCannotBeReadIsNamedWithTheReason) {
  // On Linux a folder can be opened for reading and the failure comes with the first read. The
  // program must therefore check the reading as well as the opening to give the system's reason.
  const Result folder = Cli({"--text-file", folder_.Path().string(), "-o", (folder_ / "t.dxf").string()});
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find("Cannot read the text file " + folder_.Path().string() + ": Is a directory"),
            std::string::npos)
      << folder.err;
}

TEST_F(CliTest, TextFromAFileOrStandardInputWithoutItsLineBreakOrByteOrderMark) {
  const fs::path fromArgument = folder_ / "a.dxf", fromFile = folder_ / "f.dxf", fromInput = folder_ / "i.dxf";
  // The file begins with a byte order mark and ends in CR LF; both must be gone, or the drawing
  // would differ from that of the plain argument. When editing the literal, keep in mind that a
  // hex escape takes in all hex digits that follow: an "A" directly after \xBF would become part
  // of it.
  test::WriteFileBytes(folder_ / "text.txt", "\xEF\xBB\xBF袋 A\r\n");
  ASSERT_EQ(Cli({"袋 A", "-o", fromArgument.string(), "--font", "IPAexMincho"}).status, 0);
  ASSERT_EQ(
      Cli({"--text-file", (folder_ / "text.txt").string(), "-o", fromFile.string(), "--font", "IPAexMincho"}).status,
      0);
  // Standard input is passed here, which needs CliIn even though the environment is the usual one.
  // This text ends in a bare line feed, the other kind of line break.
  ASSERT_EQ(CliIn(kUtf8, {"--text-file", "-", "-o", fromInput.string(), "--font", "IPAexMincho"}, "袋 A\n").status, 0);
  EXPECT_EQ(ReadFileBytes(fromFile), ReadFileBytes(fromArgument));
  EXPECT_EQ(ReadFileBytes(fromInput), ReadFileBytes(fromArgument));
  // \x80 is a continuation byte with nothing to continue. Counting from 0, "A" and "B" stand
  // before it, hence offset 2.
  const Result notUtf8 = CliIn(kUtf8, {"--text-file", "-", "-o", fromInput.string()}, "AB\x80");
  EXPECT_EQ(notUtf8.status, 2);
  EXPECT_NE(notUtf8.err.find("offset 2"), std::string::npos) << notUtf8.err;
}

TEST_F(CliTest, LayerOptionPutsEveryEntityOnTheLayerAndWarnsOfCharactersBeyondAscii) {
  const fs::path file = folder_ / "layer.dxf";
  // Hatching is on so that both kinds of entity, outlines and lines, are checked for the layer.
  Result r = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--hatch", "--layer", "Lettering"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  for (const auto& e : test::ReadDxfFile(file.string()).entities) EXPECT_EQ(e.layer, "Lettering");
  r = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--layer", "文字"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
  // The warning does not change the name: it stands in the file as it was typed. at() makes an
  // empty drawing an exception instead of undefined behaviour.
  EXPECT_EQ(test::ReadDxfFile(file.string()).entities.at(0).layer, "文字");
}

// One row of the warning table; the options are added to a run that gives no warning by itself.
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
  // A row must not name -o or --font again: a repeated option is an error with status 2, as the
  // failure table shows, and not a warning.
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const Result r = Cli(arguments);
  EXPECT_EQ(r.status, 0) << r.err;
  // Counting the lines catches a second warning as well as a missing one.
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("warning: "), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(file));
}

// Slants beyond 90 degrees to either side, and a pitch of 15 for lettering 10 high, where the
// lines stand further apart than the letters are tall.
INSTANTIATE_TEST_SUITE_P(Table, CliWarnings,
                         ::testing::Values(WarningCase{"ObliqueOf120", {"--oblique", "120"}},
                                           WarningCase{"ObliqueBeyondMinus90", {"--oblique", "-120"}},
                                           WarningCase{"PitchLargerThanTheLettering",
                                                       {"--height", "10", "--hatch", "--pitch", "15"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CliTest, MessagesFollowTheUsersLanguage) {
  // Both languages start from an emptied environment, so the result does not depend on the
  // language of the machine that runs the tests.
  const Result english = CliIn(kNoLocale, {"A", "-o", (folder_ / "x.dxf").string(), "--height", "abc"});
  EXPECT_EQ(english.err, "hollowtype-cli: --height: \"abc\" is not a number.\n");
  const Result japanese = CliIn(kJapanese, {"A", "-o", (folder_ / "x.dxf").string(), "--height", "abc"});
  // The Japanese message names the value by its label instead of the option, so the two texts are
  // no word-for-word translations. They are compared whole, prefix and line break included.
  EXPECT_EQ(japanese.err, "hollowtype-cli: 「文字高さ」の値「abc」は数値ではありません。\n");
  const Result written = CliIn(kJapanese, {"A", "-o", (folder_ / "x.dxf").string(), "--font", "Liberation Sans"});
  EXPECT_EQ(written.out, "「" + (folder_ / "x.dxf").string() + "」を書き込みました。\n");
}

// The system's part of a message too: a file that cannot be written.
TEST_F(CliTest, SystemErrorTextsFollowTheUsersLanguage) {
  // The folder in between is not created, so the arguments are fine and it is the opening of the
  // file that fails: status 1, not 2.
  const std::string file = (folder_ / "missing" / "x.dxf").string();
  const Result english = CliIn(kNoLocale, {"A", "-o", file});
  EXPECT_EQ(english.status, 1);
  EXPECT_NE(english.err.find(file + "\": No such file or directory"), std::string::npos) << english.err;
  const Result japanese = CliIn(kJapanese, {"A", "-o", file});
  EXPECT_EQ(japanese.status, 1);
  EXPECT_NE(japanese.err.find("ファイルまたはフォルダーがありません"), std::string::npos) << japanese.err;
}

// The test fonts, seen by the command line through a fontconfig file of the
// test's own that adds their folder to the system's fonts.
class CliTestFonts : public CliTest {
 protected:
  // Writes the configuration into the test's folder and returns the prefix that points to it. The
  // variable is set for the child process alone, so fontconfig in this process does not learn of
  // the test fonts through it.
  std::string Environment() {
    const fs::path config = folder_ / "fonts.conf";
    // The system's file is included so that the installed fonts remain available, which the
    // substitution table needs for its fallbacks. With ignore_missing a machine without that file
    // still gets the test fonts.
    test::WriteFileBytes(config,
                         "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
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
  // The character at fault, "O" or U+004F, comes second. A program that wrote letter by letter
  // would already have replaced the old file when it reached it.
  const Result r = CliIn(Environment(), {"LO", "-o", file.string(), "--font", "HT Test Damaged"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("U+004F"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("HT Test Damaged"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(file), "old");
}

// What the typesetting options do, seen in the file: "A" of HT Test Typeset
// is 140 high, so a height of 140 draws the font's own units.
struct TypesettingCase {
  const char* name;
  std::vector<std::string> arguments;
  // Standard input lets a row hold line breaks of different kinds. "AV\r\nA\rA\n" is drawn as
  // three lines, with feet at y 0, -280 and -560: the height of 140 times the line spacing of 2.
  std::string input;                                // the text, given on standard input
  // A known corner gives away where a letter stands. "A" and "V" advance 160 each, so "V" after
  // "A" has its corner at x 160, or at 130 with a kerning of -30. Aligned right, "AV" begins at
  // -320 and "A" at -160. Centred at a scale of 0.3 the widths are 96 and 48, so the lines begin
  // at -48 and -24.
  std::vector<std::pair<double, double>> vertices;  // each the vertex of a contour
};

void PrintTo(const TypesettingCase& c, std::ostream* os) { *os << c.name; }

class CliTypesetting : public CliTestFonts, public ::testing::WithParamInterface<TypesettingCase> {};

// Looks for each expected vertex in any contour of the drawing, so a row need not know the order
// of the entities or list whole outlines.
TEST_P(CliTypesetting, PutsTheGlyphsWhereTheOptionsSay) {
  const fs::path file = folder_ / "t.dxf";
  std::vector<std::string> arguments = {"--text-file", "-", "-o", file.string(), "--font", "HT Test Typeset"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const Result r = CliIn(Environment(), arguments, GetParam().input);
  ASSERT_EQ(r.status, 0) << r.err;
  const test::ReadDxf dxf = test::ReadDxfFile(file.string());
  for (const auto& vertex : GetParam().vertices) {
    // The names serve the message only. The lambdas below use the pair itself, since capturing
    // structured bindings is not allowed before C++20.
    const auto [x, y] = vertex;
    const bool found = std::any_of(dxf.entities.begin(), dxf.entities.end(), [&](const test::ReadEntity& e) {
      // Compared without a tolerance: the expected coordinates are whole numbers, which doubles
      // hold exactly and which the file's decimals reproduce.
      return std::any_of(e.points.begin(), e.points.end(),
                         [&](const test::ReadPoint& p) { return p.x == vertex.first && p.y == vertex.second; });
    });
    EXPECT_TRUE(found) << "(" << x << ", " << y << ")";
  }
}

// The first point of "V" is its upper-left corner (0,140), of "A" its foot (0,0).
INSTANTIATE_TEST_SUITE_P(
    Table, CliTypesetting,
    ::testing::Values(
        TypesettingCase{"OwnAdvances", {"--height", "140"}, "AV", {{160, 140}}},
        TypesettingCase{"Kerning", {"--height", "140", "--kerning"}, "AV", {{130, 140}}},
        TypesettingCase{"LetterSpacing", {"--height", "140", "--letter-spacing", "5"}, "AV", {{165, 140}}},
        TypesettingCase{"LinesAlignedRight",
                        {"--height", "140", "--align", "right", "--line-spacing", "2"},
                        "AV\r\nA\rA\n",
                        {{-320, 0}, {-160, -280}, {-160, -560}}},
        // 42 / 140 = 0.3 of the font's units; the lines 5/3 x 42 apart.
        TypesettingCase{
            "LinesCentredFiveThirdsApart", {"--height", "42", "--align", "center"}, "AV\nA", {{-48, 0}, {-24, -70}}},
        // Sideways in a column: "A" turned about its foot (160), its middle (60) on the axis.
        TypesettingCase{"VerticalLatin", {"--height", "140", "--vertical"}, "A", {{-60, 0}, {80, -70}}},
        // 国 (20,-10) to (180,170): 170 drawn at the typed height, or the em (200) at it.
        TypesettingCase{"HeightOfACharacter", {"--height-of", "国", "--height", "170"}, "国", {{180, 170}}},
        TypesettingCase{"HeightOfTheEm", {"--height-of", "em", "--height", "200"}, "国", {{180, 170}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// One row of the substitution table. The number of warnings matters as well as their text, since
// it must equal the number of lines on standard error.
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
  // A substitution that is reported twice, or one the row does not expect, fails here. The loop
  // below then looks for the texts without regard to their order.
  EXPECT_EQ(LineCount(r.err), static_cast<int>(GetParam().warnings.size())) << r.err;
  for (const std::string& warning : GetParam().warnings) {
    EXPECT_NE(r.err.find("hollowtype-cli: warning: " + warning), std::string::npos) << r.err;
  }
}

// Characters the font has, such as "AB", are not named. In the long row 26 characters hold 24
// different ones, 文 and 字 occurring twice: the first twenty are named, which is why 文字 is missing
// after 袋, and 口営業中 are the "4 more". Characters that cannot be seen in a message are named by
// their code. The rows with IPAMincho depend on the fallback fontconfig picks, so on the fonts of
// the machine.
INSTANTIATE_TEST_SUITE_P(
    Table, CliSubstitutions,
    ::testing::Values(
        SubstitutionCase{"FallbackFont",
                         {"日本 AB", "--font", "Liberation Serif"},
                         {"the font \"Liberation Serif\" lacks \"日本\": drawn from the font \"IPAMincho\"."}},
        SubstitutionCase{"NoFallback",
                         {"日本 AB", "--font", "Liberation Serif", "--no-fallback"},
                         {"the font \"Liberation Serif\" lacks \"日本\": drawn as the font's default glyph."}},
        SubstitutionCase{
            "ManyCharactersNamedUpToTwentyThenCounted",
            {"日本語の看板文字を袋文字にする東京都港区非常口営業中", "--font", "Liberation Serif"},
            {"the font \"Liberation Serif\" lacks \"日本語の看板文字を袋にする東京都港区非常… and 4 more\": "
             "drawn from the font \"IPAMincho\"."}},
        SubstitutionCase{"InvisibleCharacterByItsCode",
                         {"A\u200DB", "--font", "Liberation Serif"},
                         {"the font \"Liberation Serif\" lacks \"U+200D\""}},
        SubstitutionCase{"ControlCharacter",
                         {"A\tB", "--font", "Liberation Serif"},
                         {"the font \"Liberation Serif\" lacks \"U+0009\""}},
        SubstitutionCase{
            "FontWithoutA", {"L", "--font", "HT Test Supplement"}, {"the font \"HT Test Supplement\" has no \"A\""}},
        SubstitutionCase{"FontWithoutCharacterMap",
                         {"AL", "--font", "HT Test NoCmap"},
                         {"the font \"HT Test NoCmap\" has no usable character map"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct FaceCase {
  const char* name;
  // Passed to --font exactly as written, so a row can try other spellings, cases and languages of
  // a name.
  const char* face;
  // The family drawn with (the same file as --font with it), or the closest
  // name the refusal offers first.
  const char* drawnOrClosest;
  // True wherever the face gets drawn, be it through a mapped name or a metric twin: "Arial"
  // counts, although its outlines come from Liberation Sans.
  bool installed;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class CliFaces : public CliTest, public ::testing::WithParamInterface<FaceCase> {};

// The face asked for or an error: a face this machine lacks is never
// replaced silently by another.
TEST_P(CliFaces, AreDrawnOrRefused) {
  const FaceCase& c = GetParam();
  const fs::path file = folder_ / "face.dxf";
  const Result r = Cli({"袋文字 A", "-o", file.string(), "--font", c.face});
  if (c.installed) {
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path reference = folder_ / "reference.dxf";
    // The same text drawn with the family named outright. Equal bytes show that the name led to
    // that family; a silent replacement by another font would change the contours.
    ASSERT_EQ(Cli({"袋文字 A", "-o", reference.string(), "--font", c.drawnOrClosest}).status, 0);
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(reference));
    return;
  }
  EXPECT_EQ(r.status, 2);
  // No old file is written beforehand in this test, so a refused face must leave nothing at the
  // path.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  // The text searched for ends with the first close name, so the message may go on to offer more
  // of them.
  EXPECT_NE(r.err.find(std::string("The font ") + c.face + " is not installed. Close names: " + c.drawnOrClosest),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("hollowtype-cli --list-fonts"), std::string::npos) << r.err;
}

// The rows need the IPA and Liberation fonts to be installed. Case and blanks do not matter in a
// name, as "ipaex mincho" shows. A misspelt Windows name is answered with the Windows name, not
// with the font that would be drawn for it.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFaces,
    ::testing::Values(FaceCase{"Installed", "IPAexMincho", "IPAexMincho", true},
                      FaceCase{"InstalledInAnotherCaseWithBlanks", "ipaex mincho", "IPAexMincho", true},
                      FaceCase{"InstalledByItsJapaneseName", "IPAex明朝", "IPAexMincho", true},
                      FaceCase{"MappedWindowsName", "ＭＳ Ｐ明朝", "IPAPMincho", true},
                      FaceCase{"MappedEnglishWindowsName", "MS Gothic", "IPAGothic", true},
                      FaceCase{"MappedWindowsNameInAnotherCase", "ms gothic", "IPAGothic", true},
                      FaceCase{"MetricTwinOfArial", "Arial", "Liberation Sans", true},
                      FaceCase{"MetricTwinOfTimesNewRoman", "Times New Roman", "Liberation Serif", true},
                      FaceCase{"OneLetterOff", "IPAexMicho", "IPAexMincho", false},
                      FaceCase{"OneLetterOffAWindowsName", "ＭＳ Ｐ明", "ＭＳ Ｐ明朝", false},
                      FaceCase{"Unknown", "No Such Font", "", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A face this machine lacks but fontconfig draws in its metric twin is
// taken, and the run says which face it draws.
TEST_F(CliTest, AFaceDrawnInItsMetricTwinIsNamedInANotice) {
  const Result r = Cli({"A", "-o", (folder_ / "arial.dxf").string(), "--font", "Courier New"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The notice must be the only line: a face taken through its metric twin is no error and brings
  // no second warning.
  EXPECT_EQ(LineCount(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("The font Courier New is not on this machine: drawn in Liberation Mono, which has the same "
                       "metrics."),
            std::string::npos)
      << r.err;
}

// Faces the user names for the other commands are checked alike.
TEST_F(CliTest, UnknownFacesOfTheOtherCommandsAreRefused) {
  const fs::path drawing = folder_ / "plan.dxf";
  // A minimal drawing with an empty ENTITIES section, so that the convert command has a file to
  // read and the font is what it has to object to.
  test::WriteFileBytes(drawing, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  // The same name, one letter short, given to three commands. For --cad-convert it comes through
  // --shx-font, so that option must be checked in the same way as --font.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"convert", drawing.string(), "--font", "IPAexMicho"},
        std::vector<std::string>{"--cad-convert", "--shx-font", "IPAexMicho"},
        std::vector<std::string>{"A", "--cad", "--font", "IPAexMicho"}}) {
    const Result r = Cli(arguments);
    EXPECT_EQ(r.status, 2) << arguments[0];
    EXPECT_NE(r.err.find("IPAexMicho is not installed. Close names: IPAexMincho"), std::string::npos) << r.err;
  }
}

TEST_F(CliTest, VersionAndFontList) {
  const Result version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("hollowtype-cli 1.", 0), 0u) << version.out;
  const Result fonts = Cli({"--list-fonts"});
  EXPECT_EQ(fonts.status, 0);
  // The line breaks at both ends make this match a complete line, with the Japanese family name
  // and the Windows names the font stands in for. The line therefore cannot be the first of the
  // list.
  EXPECT_NE(fonts.out.find("\nIPAPMincho (IPA P明朝)  [Windows: ＭＳ Ｐ明朝, MS PMincho]\n"), std::string::npos)
      << fonts.out;
  EXPECT_NE(fonts.out.find("\nLiberation Sans\n"), std::string::npos);
}

TEST_F(CliTest, HelpDocumentsTheOptions) {
  const Result r = Cli({"--help"});
  EXPECT_EQ(r.status, 0);
  // Each entry is searched for as plain text anywhere in the help. An option added to the program
  // needs an entry here to be covered.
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
                             "--kerning",
                             "--letter-spacing",
                             "--line-spacing",
                             "--align",
                             "--vertical",
                             "--height-of",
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
  // The caller chooses the report's path, so the reports of two drawings can stay side by side in
  // the folder of one test.
  const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " +
                              Quote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/tools/check_arcs.py") + " " +
                              Quote(file.string()) + " >" + Quote(report.string());
  EXPECT_EQ(std::system(command.c_str()), 0);
  return ReadFileBytes(report);
}

// Reads one number out of the script's one-line JSON without a parser. A missing key gives -1, a
// value no count can have.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  // The 4 covers the two quotes, the colon and the blank around the key. For "arcs": 24 the number
  // starts 8 characters after the opening quote, and stod stops at the first character that is no
  // part of it.
  return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 4));
}

TEST_F(CliTest, ArcsAreReadByEzdxfAndTheHatchEndsOnThem) {
  const fs::path arcs = folder_ / "arcs.dxf", lines = folder_ / "lines.dxf";
  const std::vector<std::string> common{"O@gS", "--font",  "Liberation Sans", "--height",
                                        "100",  "--hatch", "--pitch",         "3"};
  std::vector<std::string> withArcs = common;
  // A slanted and crossed hatch meets the curves at many different angles, which tests the line
  // ends harder than horizontal lines alone.
  withArcs.insert(withArcs.end(), {"-o", arcs.string(), "--arcs", "--hatch-angle", "30", "--cross-hatch"});
  std::vector<std::string> withLines = common;
  // Has to equal the tolerance --arcs works with when none is given, or the comparison of the
  // vertex counts below would be between unlike drawings.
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
    // A part of the message that shows it is about this mistake, such as the refused value or the
    // option that is in conflict or lacking.
    const char* message;
  };
  const Case cases[] = {
      // Values that are no number or out of range are errors of the command
      // line; an offset that leaves nothing is known only when lettering.
      {{"--tolerance", "0"}, 2, "0.000001"},   {{"--tolerance", "-1"}, 2, "0.000001"},
      {{"--tolerance", "fine"}, 2, "fine"},    {{"--hatch", "--hatch-angle", "steep"}, 2, "steep"},
      {{"--offset", "-60"}, 1, "-60"},         {{"--offset", "x"}, 2, "\"x\""},
      {{"--hatch-angle", "30"}, 2, "--hatch"}, {{"--divisions", "8", "--arcs"}, 2, "--divisions"},
  };
  // One path serves all cases. It does not exist at the start and no case may create it, so a file
  // found there was written by the case being checked or by one already reported.
  const fs::path file = folder_ / "out.dxf";
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"袋", "-o", file.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Result r = Cli(arguments);
    // Every case has at least two options, which this index relies on; it labels the failure with
    // the value or the second option.
    EXPECT_EQ(r.status, c.status) << c.options[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file)) << c.options[1];
  }
}

TEST_F(CliTest, SynthesisedBoldTellsThatMergingJoinsItsCrossingContours) {
  const fs::path file = folder_ / "out.dxf";
  // This face has no bold of its own here, so it is thickened and its contours can cross. The run
  // succeeds and the message points to --merge as the remedy.
  const Result crossing = Cli({"袋", "-o", file.string(), "--font", "IPAexMincho", "--bold"});
  ASSERT_EQ(crossing.status, 0);
  EXPECT_NE(crossing.err.find("--merge"), std::string::npos) << crossing.err;
  const Result merged = Cli({"袋", "-o", file.string(), "--font", "IPAexMincho", "--bold", "--merge"});
  ASSERT_EQ(merged.status, 0);
  // With the contours merged there is nothing left to point out, so standard error must be empty.
  EXPECT_EQ(merged.err, "");
  // Liberation Sans comes with a real bold face, so nothing is thickened and no hint is due.
  const Result ownBold = Cli({"A", "-o", file.string(), "--font", "Liberation Sans", "--bold"});
  EXPECT_EQ(ownBold.err, "");
}

TEST_F(CliTest, MergedAndOffsetLetteringInSvgToo) {
  const fs::path svg = folder_ / "out.svg";
  // Grown by 15 the two rings run into each other: one outline, their holes
  // before it.
  ASSERT_EQ(Cli({"OO", "-o", svg.string(), "--font", "Liberation Sans", "--offset", "15"}).status, 0);
  const std::string merged = ReadFileBytes(svg);
  // "Z" closes a subpath, so it counts the contours: one common outline and two holes make 3. Left
  // separate, the two letters would have 4.
  EXPECT_EQ(std::count(merged.begin(), merged.end(), 'Z'), 3) << merged;
  ASSERT_EQ(Cli({"O", "-o", svg.string(), "--font", "Liberation Sans", "--offset", "2", "--arcs"}).status, 0);
  const std::string grown = ReadFileBytes(svg);
  // In path data "A" is the command for an elliptical arc, so its presence shows that the curves
  // were not broken into lines.
  EXPECT_NE(grown.find('A'), std::string::npos);
  EXPECT_EQ(test::ReadSvgFile(svg.string()).error, "");
}

}  // namespace
}  // namespace hollowtype
