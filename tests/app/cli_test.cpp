#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "outline/glyph_walk.h"
#include "platform/glyph_canvas.h"
#include "tools/dxf_reader.h"
#include "tools/svg_reader.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

using test::ReadFileBytes;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CliTest : public ::testing::Test {
 protected:
  Result Cli(const std::vector<std::string>& arguments) {
    std::string command = "LC_ALL=C.UTF-8 " + Quote(HOLLOWTYPE_CLI);
    for (const std::string& a : arguments) command += " " + Quote(a);
    command += " >" + Quote((folder_ / "stdout").string()) + " 2>" + Quote((folder_ / "stderr").string());
    Result r;
    r.status = WEXITSTATUS(std::system(command.c_str()));
    r.out = ReadFileBytes(folder_ / "stdout");
    r.err = ReadFileBytes(folder_ / "stderr");
    return r;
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

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(CliTest, WritesLetteringThatEzdxfLoadsAuditsCleanAndSeesAsClosedPolylines) {
  const fs::path file = folder_ / "out.dxf";
  const Result r = Cli({"Hollow 袋文字", "-o", file.string(), "--font", "IPAexMincho", "--height", "25"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "DXFﾌｧｲﾙを作成しました. \n");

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
  EXPECT_EQ(Lines(r.err), 1) << r.err;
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
                      FailureCase{"UnknownFormat", {"A", "-o", "FILE", "--format", "pdf"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, HelpDocumentsTheOptions) {
  const Result r = Cli({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--font", "--bold", "--italic", "--height", "--width-factor", "--oblique", "--divisions",
                             "--hatch", "--pitch", "--no-outline", "--legacy", "--format", "-o"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace hollowtype
