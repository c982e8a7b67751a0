#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert/conversion_fixtures.h"
#include "convert/text_conversion.h"
#include "drawing/drawing_file.h"
#include "drawing/dxf_values.h"
#include "drawing/group_tables.h"
#include "drawing/record_reader.h"
#include "fonts/font_file_family.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ConversionFacts;

// 文字レイヤー in Shift-JIS.
const std::string kShiftJisLayer = "\x95\xB6\x8E\x9A\x83\x8C\x83\x43\x83\x84\x81\x5B";

// Drawings of single cases, made once for all tests: ezdxf takes a while to start.
class DrawingCases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::ScratchFolder;
    handles_ = test::MakeCaseDrawings(folder_->Path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_FALSE(handles_.empty()) << "ezdxf could not make the case drawings"; }

  static fs::path Fixture(const std::string& file) { return folder_->Path() / file; }
  static std::string Handle(const std::string& file) { return handles_[file]; }

  // Converts `file` read with `charset` for drawings that name no code page;
  // writes the result beside it.
  static ConversionReport Convert(const std::string& file, const ConversionOptions& options, fs::path& after,
                                  const std::string& charset = "") {
    Drawing drawing = ReadDrawingFile(Fixture(file), charset);
    ConversionReport report =
        ConvertTexts(drawing, options, FontFilesFoundBy(FontFileOfStyle, folder_->Path()), glyphs_);
    after = folder_->Path() / ("converted-" + std::to_string(++serial_) + "-" + file);
    test::WriteFileBytes(after, drawing.Bytes());
    return report;
  }

  static test::ScratchFolder* folder_;
  static std::map<std::string, std::string> handles_;
  static GlyphCanvases glyphs_;
  static int serial_;
};

test::ScratchFolder* DrawingCases::folder_ = nullptr;
std::map<std::string, std::string> DrawingCases::handles_;
GlyphCanvases DrawingCases::glyphs_;
int DrawingCases::serial_ = 0;

// The layers of the lettering's entities (POLYLINE, VERTEX, SEQEND, LINE) as
// the file holds them.
std::set<std::string> LetteringLayers(const std::string& bytes) {
  const Drawing drawing = Drawing::Read(bytes);
  std::set<std::string> layers;
  const auto& groups = drawing.Groups();
  for (const RecordSpan& entity : drawing.Index().entities) {
    if (entity.type != dxf::polyline::kType && entity.type != dxf::line::kType) continue;
    for (std::size_t at = entity.groups.begin; at < entity.groups.end; at = RecordEnd(groups, at, entity.groups.end)) {
      layers.insert(std::string(RecordReader(drawing, {at, entity.groups.end}).Raw(dxf::entity::kLayer)));
    }
  }
  return layers;
}

// --- Every common property of the TEXT on its lettering ------------------------

class Properties : public DrawingCases, public ::testing::WithParamInterface<std::string> {};

// The lettering's POLYLINEs, their VERTEX entities and the hatch LINEs carry
// the TEXT's property as ezdxf reads it; the thickness stands the outlines
// up, not the hatch.
TEST_P(Properties, TheLetteringCarriesThePropertyOfTheText) {
  const std::string file = "property_" + GetParam() + ".dxf";
  ConversionOptions options;
  options.lettering.hatchPitch = 0.3;
  fs::path after;
  ASSERT_EQ(Convert(file, options, after).converted.size(), 1u);
  ConversionFacts facts = test::CompareProperties(Fixture(file), after, Handle(file));
  ASSERT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
  EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts["removed"], std::vector<std::string>{Handle(file)});
  EXPECT_TRUE(
      test::KeepsEverythingElse(test::ReadFileBytes(Fixture(file)), test::ReadFileBytes(after), {Handle(file)}));
  bool propertySet = false;
  for (const char* property : {"layer", "linetype", "color", "true_color", "color_name", "lineweight", "ltscale",
                               "invisible", "transparency", "thickness", "material_handle", "plotstyle_handle"}) {
    const std::vector<std::string> text = facts["text_" + std::string(property)];
    ASSERT_EQ(text.size(), 1u) << property;
    propertySet = propertySet || (text[0] != "-" && std::string(property) != "layer");
    const bool thickness = std::string(property) == "thickness";
    EXPECT_EQ(facts["polyline_" + std::string(property)], text) << property;
    EXPECT_EQ(facts["vertex_" + std::string(property)], thickness ? std::vector<std::string>{"-"} : text) << property;
    EXPECT_EQ(facts["line_" + std::string(property)], thickness ? std::vector<std::string>{"-"} : text) << property;
  }
  EXPECT_TRUE(propertySet) << "the fixture's TEXT has no property besides its layer";
}

INSTANTIATE_TEST_SUITE_P(Cases, Properties,
                         ::testing::Values("invisible", "true_color", "lineweight", "transparency", "linetype",
                                           "color_name", "thickness", "material", "plot_style"),
                         [](const auto& tested) { return tested.param; });

// --- Japanese R12 drawings without code page ------------------------------------

// Read in the code page the user names, the Japanese TEXT is lettered as
// the CAD program shows it; one whose bytes are no Shift-JIS is left and
// listed; the lettering stands on the TEXT's layer, byte for byte.
TEST_F(DrawingCases, ShiftJisWithoutCodePageInTheCodePageTheUserNames) {
  fs::path after;
  const ConversionReport report = Convert("shift_jis_r12.dxf", {}, after, "CP932");
  ASSERT_EQ(report.converted.size(), 1u);
  EXPECT_EQ(report.converted[0].contents, "日本語abc");
  EXPECT_EQ(report.converted[0].layer, "文字レイヤー");
  ASSERT_EQ(report.fonts.size(), 1u);
  EXPECT_FALSE(report.fonts[0].substituted);
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kNotDecoded);
  EXPECT_EQ(report.skipped[0].detail, "CP932");
  const std::string bytes = test::ReadFileBytes(after);
  EXPECT_EQ(LetteringLayers(bytes), std::set<std::string>{kShiftJisLayer});
  EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture("shift_jis_r12.dxf")), bytes,
                                        {Handle("shift_jis_r12.dxf")}));
  const ConversionFacts facts = test::CompareConversion(Fixture("shift_jis_r12.dxf"), after);
  EXPECT_EQ(facts.at("audit"), (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
}

// Without a code page named it reads as Windows-1252, as CAD programs of
// other countries read it: garbage, but the names still go back byte for
// byte, and what even Windows-1252 cannot read is left.
TEST_F(DrawingCases, ShiftJisWithoutCodePageInWindows1252KeepsTheNamesAsBytes) {
  fs::path after;
  const ConversionReport report = Convert("shift_jis_r12.dxf", {}, after);
  ASSERT_EQ(report.converted.size(), 1u);
  EXPECT_NE(report.converted[0].contents, "日本語abc");
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kNotDecoded);
  EXPECT_EQ(report.skipped[0].detail, "CP1252");
  EXPECT_EQ(LetteringLayers(test::ReadFileBytes(after)), std::set<std::string>{kShiftJisLayer});
}

// --- Names with escaped control characters ---------------------------------------

// The layers come back out as they were written: no control character is
// decoded into the file, and a line feed in a name does not fail the run.
TEST_F(DrawingCases, EscapedControlCharactersInLayerNamesStayEscaped) {
  fs::path after;
  const ConversionReport report = Convert("escaped_layers.dxf", {}, after);
  ASSERT_EQ(report.converted.size(), 2u);
  const std::string bytes = test::ReadFileBytes(after);
  EXPECT_EQ(LetteringLayers(bytes), (std::set<std::string>{"X\\U+000AY", "X\\U+000DY"}));
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  std::set<std::string> removed;
  for (const TextReference& text : report.converted) removed.insert(text.handle);
  EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture("escaped_layers.dxf")), bytes, removed));
}

// --- Releases before R2000 and older writers ------------------------------------------

class Releases : public DrawingCases, public ::testing::WithParamInterface<std::string> {};

// R13 and R14 are read and edited as R2000 is, R10 as R12 is.
TEST_P(Releases, AreConvertedAsTheReleasesTheyResemble) {
  const std::string file = "version_" + GetParam() + ".dxf";
  fs::path after;
  ASSERT_EQ(Convert(file, {}, after).converted.size(), 1u);
  const ConversionFacts facts = test::CompareConversion(Fixture(file), after);
  EXPECT_EQ(facts.at("loaded"), std::vector<std::string>{"1"}) << test::Describe(facts);
  EXPECT_EQ(facts.at("audit"), (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts.at("removed"), std::vector<std::string>{Handle(file)});
  EXPECT_EQ(facts.at("added_types"), std::vector<std::string>{"POLYLINE"});
  const std::string bytes = test::ReadFileBytes(after);
  EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture(file)), bytes, {Handle(file)}));
  EXPECT_EQ(Drawing::Read(bytes).Version(), GetParam());
  // The new entities of R13 and R14 carry the subclass markers; R10's none.
  const std::string polyline = bytes.substr(bytes.find("POLYLINE"), 200);
  EXPECT_EQ(polyline.find("AcDbEntity") != std::string::npos, GetParam() != "AC1006") << polyline;
}

INSTANTIATE_TEST_SUITE_P(Cases, Releases, ::testing::Values("AC1012", "AC1014", "AC1006"),
                         [](const auto& tested) { return tested.param; });

// A drawing without ENTITIES section has nothing to convert: nothing
// changes, and that is no failure.
TEST_F(DrawingCases, DrawingWithoutEntitiesSectionHasNothingToConvert) {
  fs::path after;
  const ConversionReport report = Convert("no_entities.dxf", {}, after);
  EXPECT_TRUE(report.converted.empty());
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(test::ReadFileBytes(after), test::ReadFileBytes(Fixture("no_entities.dxf")));
}

// Header variables after an early ENDSEC are the header's: the new handles
// come from the $HANDSEED that stands among them, which moves on.
TEST_F(DrawingCases, HeaderVariablesAfterAnEarlyEndsecAreRead) {
  const Drawing before = ReadDrawingFile(Fixture("early_endsec.dxf"));
  const DxfGroup* seedBefore = before.HeaderValue(dxf::header::kHandleSeed.name);
  ASSERT_NE(seedBefore, nullptr);
  fs::path after;
  ASSERT_EQ(Convert("early_endsec.dxf", {}, after).converted.size(), 1u);
  const std::string bytes = test::ReadFileBytes(after);
  const Drawing converted = Drawing::Read(bytes);
  const std::uint64_t seed = *HandleValue(converted.HeaderValue(dxf::header::kHandleSeed.name)->Value());
  EXPECT_GT(seed, *HandleValue(seedBefore->Value()));
  EXPECT_TRUE(
      test::KeepsEverythingElse(test::ReadFileBytes(Fixture("early_endsec.dxf")), bytes, {Handle("early_endsec.dxf")}));
}

}  // namespace
}  // namespace hollowtype
