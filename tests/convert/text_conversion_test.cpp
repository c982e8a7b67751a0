#include "convert/text_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "convert/conversion_fixtures.h"
#include "drawing/drawing_file.h"
#include "drawing/drawing_objects.h"
#include "files/file_replacement.h"
#include "fonts/font_file_family.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;
using test::ConversionFacts;

constexpr double kTextHeight = 2.4637;  // of every "A" of the fixtures

// The drawings are made once for all tests: ezdxf takes a while to start.
class Conversion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::ScratchFolder;
    texts_ = test::MakeConversionDrawings(folder_->Path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override { ASSERT_FALSE(texts_.empty()) << "ezdxf could not make the conversion drawings"; }

  static fs::path Fixture(const std::string& file) { return folder_->Path() / file; }
  static std::string Handle(const std::string& file, const std::string& name) { return texts_[file][name]; }

  // Converts `file` under `options`; writes the result beside it.
  static ConversionReport Convert(const std::string& file, const ConversionOptions& options, fs::path& after) {
    Drawing drawing = ReadDrawingFile(Fixture(file));
    ConversionReport report =
        ConvertTexts(drawing, options, FontFilesFoundBy(FontFileOfStyle, folder_->Path()), glyphs_);
    after = folder_->Path() / ("converted-" + std::to_string(++serial_) + "-" + file);
    test::WriteFileBytes(after, drawing.Bytes());
    return report;
  }

  static ConversionOptions OnlyHandle(const std::string& handle) {
    ConversionOptions options;
    options.limits.handles = {handle};
    return options;
  }

  // The facts of converting one TEXT of `file` alone, checked for what every
  // conversion must give: ezdxf loads it, audits it clean, sees the TEXT gone
  // and nothing else changed.
  static ConversionFacts ConvertOne(const std::string& file, const std::string& name, ConversionOptions options = {}) {
    const std::string handle = Handle(file, name);
    options.limits.handles = {handle};
    fs::path after;
    const ConversionReport report = Convert(file, options, after);
    EXPECT_EQ(report.converted.size(), 1u);
    ConversionFacts facts = test::CompareConversion(Fixture(file), after, handle);
    EXPECT_EQ(facts["loaded"], std::vector<std::string>{"1"}) << test::Describe(facts);
    EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
    EXPECT_EQ(facts["removed"], std::vector<std::string>{handle});
    EXPECT_TRUE(facts["changed"].empty()) << test::Describe(facts);
    EXPECT_EQ(facts["closed"], std::vector<std::string>{"1"});
    EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture(file)), test::ReadFileBytes(after), {handle}));
    return facts;
  }

  static std::vector<double> ReferenceBox(const std::string& file, const std::string& name) {
    std::vector<double>& box = referenceBoxes_[file + "/" + name];
    if (box.empty()) box = test::Numbers(ConvertOne(file, name)["local_box"]);
    return box;
  }

  static test::ScratchFolder* folder_;
  static GlyphCanvases glyphs_;
  static test::FixtureTexts texts_;
  static int serial_;
  static std::map<std::string, std::vector<double>> referenceBoxes_;
};

test::ScratchFolder* Conversion::folder_ = nullptr;
GlyphCanvases Conversion::glyphs_;
test::FixtureTexts Conversion::texts_;
int Conversion::serial_ = 0;
std::map<std::string, std::vector<double>> Conversion::referenceBoxes_;

// --- Where the lettering of one TEXT goes ------------------------------------

// A TEXT "A" of the fixtures and where its lettering must lie in the TEXT's
// own frame (its insertion point the origin, its rotation undone): to the
// right of the insertion point (x side +1) or to the left (-1), above the
// baseline (y side +1) or hanging below it (-1). Lettering in the plain
// style is the lettering of its reference TEXT, unflipped, mirrored by these
// sides and stretched by the width factor, to the last bit: a CAD program
// slants a TEXT first and flips it after.
struct PlacementCase {
  const char* name;
  int xSide;
  int ySide;
  double widthFactor;
  const char* layer;
  const char* color;
  const char* z;
  const char* reference = "plain";  // nullptr: another style, no reference
};

struct PlacementParam {
  std::string file;
  PlacementCase text;
};

void PrintTo(const PlacementParam& p, std::ostream* os) { *os << p.text.name << " in " << p.file; }

class Placement : public Conversion, public ::testing::WithParamInterface<PlacementParam> {};

TEST_P(Placement, LetteringStandsWhereTheTextStoodAtItsHeight) {
  const PlacementParam& p = GetParam();
  ConversionFacts facts = ConvertOne(p.file, p.text.name);
  EXPECT_EQ(facts["added_layers"], std::vector<std::string>{p.text.layer});
  EXPECT_EQ(facts["added_colors"], std::vector<std::string>{p.text.color});
  EXPECT_EQ(facts["added_z"], std::vector<std::string>{p.text.z});
  const std::vector<double> box = test::Numbers(facts["local_box"]);
  ASSERT_EQ(box.size(), 4u) << test::Describe(facts);
  const double minX = box[0], minY = box[1], maxX = box[2], maxY = box[3];

  if (!p.text.reference) {
    // Kanji stand above "A" and a little below the baseline, the oblique
    // angle leans them: only the sides are sure.
    EXPECT_GE(maxY, kTextHeight - 1e-12);
    EXPECT_GT(minY, -0.35 * kTextHeight);
    EXPECT_GT(minX, -0.35 * kTextHeight);
    return;
  }
  // The top of "A" at the height, or its foot at minus the height when it
  // hangs upside down: exactly the file's 2.4637, not a rounded 2.5.
  if (p.text.ySide > 0) {
    EXPECT_NEAR(maxY, kTextHeight, 1e-12);
  } else {
    EXPECT_NEAR(minY, -kTextHeight, 1e-12);
  }
  if (p.text.xSide > 0) {
    EXPECT_GT(minX, -1e-9);
  } else {
    EXPECT_LT(maxX, 1e-9);
  }
  const std::vector<double> plain = ReferenceBox(p.file, p.text.reference);
  const double kx = p.text.xSide * p.text.widthFactor;
  EXPECT_NEAR(minX, std::min(plain[0] * kx, plain[2] * kx), 1e-12);
  EXPECT_NEAR(maxX, std::max(plain[0] * kx, plain[2] * kx), 1e-12);
  EXPECT_NEAR(minY, std::min(plain[1] * p.text.ySide, plain[3] * p.text.ySide), 1e-12);
  EXPECT_NEAR(maxY, std::max(plain[1] * p.text.ySide, plain[3] * p.text.ySide), 1e-12);
}

const PlacementCase kPlacementCases[] = {
    {"plain", 1, 1, 1.0, "文字レイヤー", "256", "0.0"},
    {"rotated", 1, 1, 1.0, "文字レイヤー", "1", "0.25"},
    {"mirrored", -1, 1, 1.0, "文字レイヤー", "256", "0.0"},
    {"upside_down", 1, -1, 1.0, "文字レイヤー", "256", "0.0"},
    {"both", -1, -1, 1.0, "文字レイヤー", "256", "0.0"},
    {"wide_mirrored", -1, 1, 1.7, "文字レイヤー", "256", "0.0"},
    {"oblique_backward", -1, 1, 1.0, "文字レイヤー", "256", "0.0", "oblique"},
    {"oblique_upside_down", 1, -1, 1.0, "文字レイヤー", "256", "0.0", "oblique"},
    {"oblique_both", -1, -1, 1.0, "文字レイヤー", "256", "0.0", "oblique"},
    {"bold_italic", 1, 1, 0.8, "寸法", "256", "0.0", nullptr},
};

std::vector<PlacementParam> PlacementParams() {
  std::vector<PlacementParam> params;
  for (const char* file : {"conversion_r12.dxf", "conversion_r2010.dxf"}) {
    for (const PlacementCase& c : kPlacementCases) params.push_back({file, c});
  }
  return params;
}

INSTANTIATE_TEST_SUITE_P(Texts, Placement, ::testing::ValuesIn(PlacementParams()), [](const auto& tested) {
  return std::string(tested.param.text.name) + (tested.param.file == "conversion_r12.dxf" ? "_R12" : "_R2010");
});

// --- The whole drawing ---------------------------------------------------------

std::vector<std::string> Handles(const std::vector<TextReference>& texts) {
  std::vector<std::string> handles;
  for (const TextReference& text : texts) handles.push_back(text.handle);
  std::sort(handles.begin(), handles.end());
  return handles;
}

class WholeDrawing : public Conversion, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Handle(const std::string& name) const { return Conversion::Handle(GetParam(), name); }
  std::vector<std::string> HandlesOf(std::vector<std::string> names) const {
    std::vector<std::string> handles;
    for (const std::string& name : names) handles.push_back(Handle(name));
    std::sort(handles.begin(), handles.end());
    return handles;
  }
};

TEST_P(WholeDrawing, EveryModelSpaceTextBecomesLetteringAndTheRestStays) {
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  fs::path after;
  const ConversionReport report = Convert(GetParam(), options, after);

  // R2010 has an MTEXT too, on layer 0, in the STANDARD style (an SHX font).
  const bool withMText = GetParam() == "conversion_r2010.dxf";
  std::vector<std::string> names{
      "plain",         "rotated",   "mirrored",         "upside_down",         "both",
      "wide_mirrored", "oblique",   "oblique_backward", "oblique_upside_down", "oblique_both",
      "bold_italic",   "file_font", "absent_face",      "other_layer",         "shx",
      "centered"};
  if (withMText) names.push_back("mtext");
  const std::vector<std::string> converted = HandlesOf(names);
  EXPECT_EQ(Handles(report.converted), converted);
  EXPECT_EQ(report.alignedConverted, 1u);
  EXPECT_EQ(report.mtextConverted, withMText ? 1u : 0u);
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].text.handle, Handle("empty"));
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kEmptyText);

  // The TEXT in the block definition and the one in paper space stay with
  // everything else; only the converted TEXT entities are gone.
  ConversionFacts facts = test::CompareConversion(Fixture(GetParam()), after);
  EXPECT_EQ(facts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(facts);
  EXPECT_EQ(facts["removed"], converted);
  EXPECT_TRUE(facts["changed"].empty()) << test::Describe(facts);
  EXPECT_EQ(facts["added"], std::vector<std::string>{std::to_string(report.entitiesAdded)});
  EXPECT_EQ(facts["added_layers"], withMText ? (std::vector<std::string>{"0", "ANNO", "寸法", "文字レイヤー"})
                                             : (std::vector<std::string>{"ANNO", "寸法", "文字レイヤー"}));
  const std::set<std::string> removed(converted.begin(), converted.end());
  EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture(GetParam())), test::ReadFileBytes(after), removed));

  // The fonts: the styles' typefaces, the family of the file a style names,
  // a stand-in for a face this machine lacks, the font given for the SHX style.
  ASSERT_EQ(report.fonts.size(), 5u);
  // (Families are named in the locale's language: IPAGothic or IPAゴシック.)
  const auto font = [&](std::size_t i) {
    const FontUse& f = report.fonts[i];
    return f.asked.faceName + (f.asked.bold ? " bold" : "") + (f.asked.italic ? " italic" : "") +
           (f.substituted ? " substituted" : "") + (f.fallback ? " fallback" : "") + " for " + f.styles.front();
  };
  EXPECT_EQ(font(0), "IPAGothic for TT_PLAIN");
  EXPECT_EQ(font(1), "IPAexMincho bold italic for TT_BOLDITALIC");
  EXPECT_EQ(font(2), "Liberation Sans bold for TTF_FILE_ONLY");
  EXPECT_EQ(font(3), "NoSuchFace Pro substituted for TT_ABSENT");
  EXPECT_EQ(font(4), "Liberation Sans fallback for SHX_ROMANS");
  EXPECT_EQ(report.fonts[4].styles.size(), withMText ? 2u : 1u);
  EXPECT_EQ(report.fonts[4].family, "Liberation Sans");
}

TEST_P(WholeDrawing, AnShxStyleWithoutAFontRefusesTheConversionNamingTheStyle) {
  Drawing drawing = ReadDrawingFile(Fixture(GetParam()));
  const std::string before = drawing.Bytes();
  try {
    ConvertTexts(drawing, {}, FontFilesFoundBy(FontFileOfStyle, folder_->Path()), glyphs_);
    FAIL() << "converted without a font for the SHX style";
  } catch (const MissingFontError& error) {
    // The MTEXT of R2010 is in the STANDARD style, whose font is SHX too.
    const std::vector<std::string> styles = GetParam() == "conversion_r2010.dxf"
                                                ? std::vector<std::string>{"SHX_ROMANS (romans.shx)", "Standard (txt)"}
                                                : std::vector<std::string>{"SHX_ROMANS (romans.shx)"};
    EXPECT_EQ(error.Styles(), styles);
    EXPECT_NE(std::string(error.what()).find("SHX_ROMANS (romans.shx)"), std::string::npos) << error.what();
  }
  EXPECT_EQ(drawing.Bytes(), before);

  // Limited to other layers, the SHX TEXT plays no part.
  ConversionOptions options;
  options.limits.layers = {"文字レイヤー"};
  EXPECT_EQ(
      ConvertTexts(drawing, options, FontFilesFoundBy(FontFileOfStyle, folder_->Path()), glyphs_).converted.size(),
      11u);
}

TEST_P(WholeDrawing, LayerAndHandleLimits) {
  ConversionOptions options;
  options.limits.layers = {"寸法", "anno", "なし"};
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  fs::path after;
  ConversionReport report = Convert(GetParam(), options, after);
  EXPECT_EQ(Handles(report.converted), HandlesOf({"bold_italic", "file_font", "absent_face", "other_layer", "shx"}));
  EXPECT_EQ(report.layersWithoutTexts, std::vector<std::string>{"なし"});

  options.limits.handles = {Handle("other_layer"), "0" + Handle("bold_italic")};
  report = Convert(GetParam(), options, after);
  EXPECT_EQ(Handles(report.converted), HandlesOf({"bold_italic", "other_layer"}));

  // An MTEXT is named and limited by layer as a TEXT is.
  if (GetParam() != "conversion_r2010.dxf") return;
  options.limits = {{"0"}, {Handle("mtext")}};
  report = Convert(GetParam(), options, after);
  EXPECT_EQ(Handles(report.converted), HandlesOf({"mtext"}));
  EXPECT_EQ(report.mtextConverted, 1u);
  options.limits.layers = {"ANNO"};
  EXPECT_THROW(Convert(GetParam(), options, after), TextSelectionError);
}

TEST_P(WholeDrawing, HandlesThatNameNoTextToConvertAreRefused) {
  Drawing drawing = ReadDrawingFile(Fixture(GetParam()));
  const auto refused = [&](std::vector<std::string> handles, std::vector<std::string> layers = {}) {
    ConversionOptions options;
    options.limits = {std::move(layers), std::move(handles)};
    EXPECT_THROW(ConvertTexts(drawing, options, FontFilesFoundBy(FontFileOfStyle, folder_->Path()), glyphs_),
                 TextSelectionError);
  };
  refused({"FFFFF"});                    // no such entity
  refused({"1"});                        // the block record or table, not an entity
  refused({"zz"});                       // no handle at all
  refused({Handle("plain")}, {"ANNO"});  // a TEXT on another layer than those given
  const EntityTable table(drawing);
  for (const EntityEntry& entry : table.Entries()) {
    if (drawing.Index().entities[entry.record].type == "LINE") refused({entry.handle});
  }
}

TEST_P(WholeDrawing, ACentredTextStandsAroundItsAlignmentPoint) {
  const ConversionFacts facts = ConvertOne(GetParam(), "centered");
  const std::vector<double> box = test::Numbers(facts.at("local_box"));
  ASSERT_EQ(box.size(), 4u);
  // "A" is about as wide as it is high: its middle on the point, its
  // baseline through it.
  EXPECT_NEAR(box[0], -box[2], 0.1 * kTextHeight);
  EXPECT_LT(box[0], -0.2 * kTextHeight);
  EXPECT_NEAR(box[1], 0, 0.1 * kTextHeight);
  EXPECT_NEAR(box[3], kTextHeight, 1e-12);
}

TEST_P(WholeDrawing, HatchedWithOrWithoutOutlines) {
  ConversionOptions options;
  options.lettering.hatchPitch = 0.2;
  ConversionFacts facts = ConvertOne(GetParam(), "rotated", options);
  EXPECT_EQ(facts["added_types"], (std::vector<std::string>{"LINE", "POLYLINE"}));
  options.lettering.noOutline = true;
  facts = ConvertOne(GetParam(), "rotated", options);
  EXPECT_EQ(facts["added_types"], std::vector<std::string>{"LINE"});
  // The hatch lines lie across the letter, turned with it.
  const std::vector<double> box = test::Numbers(facts["local_box"]);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_GT(box[1], -1e-9);
  EXPECT_LT(box[3], kTextHeight);
}

TEST_P(WholeDrawing, TooManyHatchLinesSkipTheTextAndKeepIt) {
  ConversionOptions options;
  options.limits.handles = {Handle("plain")};
  options.lettering.hatchPitch = 1e-6;
  fs::path after;
  const ConversionReport report = Convert(GetParam(), options, after);
  EXPECT_TRUE(report.converted.empty());
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kLetteringFailed);
  EXPECT_EQ(test::ReadFileBytes(after), test::ReadFileBytes(Fixture(GetParam())));
}

// An offset whose round corners would take far more points than a run can
// work through is refused as far too many hatch lines are.
TEST_P(WholeDrawing, FarTooLargeAnOffsetSkipsTheTextAndKeepsIt) {
  ConversionOptions options;
  options.limits.handles = {Handle("plain")};
  options.lettering.shape.offset = 1e9;
  fs::path after;
  const ConversionReport report = Convert(GetParam(), options, after);
  EXPECT_TRUE(report.converted.empty());
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kLetteringFailed);
  EXPECT_EQ(test::ReadFileBytes(after), test::ReadFileBytes(Fixture(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WholeDrawing, ::testing::Values("conversion_r12.dxf", "conversion_r2010.dxf"),
                         [](const auto& tested) { return tested.param == "conversion_r12.dxf" ? "R12" : "R2010"; });

// A binary drawing is converted as its ASCII twin is, and written back
// binary: the same TEXT entities lettered to the same geometry, the rest as
// it was.
TEST_F(Conversion, BinaryDrawingsAreConvertedAsTheirAsciiTwinsAndWrittenBack) {
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  options.lettering.hatchPitch = 0.5;
  for (const std::string version : {"r12", "r2010"}) {
    const std::string ascii = "conversion_" + version + ".dxf", binary = "conversion_" + version + "_binary.dxf";
    fs::path asciiAfter, binaryAfter;
    const ConversionReport asciiReport = Convert(ascii, options, asciiAfter);
    const ConversionReport binaryReport = Convert(binary, options, binaryAfter);
    EXPECT_EQ(Handles(binaryReport.converted), Handles(asciiReport.converted));
    EXPECT_EQ(binaryReport.entitiesAdded, asciiReport.entitiesAdded);
    const std::string bytes = test::ReadFileBytes(binaryAfter);
    EXPECT_TRUE(Drawing::Read(bytes).IsBinary());
    std::set<std::string> removed;
    for (const TextReference& text : binaryReport.converted) removed.insert(text.handle);
    EXPECT_TRUE(test::KeepsEverythingElse(test::ReadFileBytes(Fixture(binary)), bytes, removed));
    const std::string rotated = Handle(ascii, "rotated");
    ConversionFacts asciiFacts = test::CompareConversion(Fixture(ascii), asciiAfter, rotated);
    ConversionFacts binaryFacts = test::CompareConversion(Fixture(binary), binaryAfter, rotated);
    EXPECT_EQ(binaryFacts["audit"], (std::vector<std::string>{"0", "0"})) << test::Describe(binaryFacts);
    for (const char* fact :
         {"removed", "changed", "added", "added_types", "added_layers", "added_colors", "local_box"}) {
      EXPECT_EQ(binaryFacts[fact], asciiFacts[fact]) << version << " " << fact;
    }
  }
}

class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

// The converted drawing written as its lettering is made has the bytes of
// the same conversion made in memory: handles, new layers, $HANDSEED, the
// binary form, the TEXTs left out.
TEST_F(Conversion, WrittenAsItIsLetteredAsTheEditInMemory) {
  ConversionOptions hatched;
  hatched.lettering.hatchPitch = 0.4;
  ConversionOptions hatchOnly = hatched;
  hatchOnly.lettering.noOutline = true;
  for (ConversionOptions options : {ConversionOptions{}, hatched, hatchOnly}) {
    options.fallbackFont = CanvasFont{"Liberation Sans"};
    for (const std::string file :
         {"conversion_r12.dxf", "conversion_r2010.dxf", "conversion_r12_binary.dxf", "conversion_r2010_binary.dxf"}) {
      const Drawing drawing = ReadDrawingFile(Fixture(file));
      const FontFileReader fonts = FontFilesFoundBy(FontFileOfStyle, folder_->Path());
      StringSink written;
      const ConvertedDrawing converted = PlanConversion(drawing, options, fonts, glyphs_);
      converted.WriteTo(written);
      Drawing edited = drawing;
      const ConversionReport report = ConvertTexts(edited, options, fonts, glyphs_);
      EXPECT_GT(report.converted.size(), 5u) << file;
      EXPECT_EQ(converted.Report().entitiesAdded, report.entitiesAdded) << file;
      EXPECT_TRUE(written.bytes_ == edited.Bytes()) << file << (options.lettering.hatchPitch ? " hatched" : "");
    }
  }
}

// --- A drawing without handles or tables ------------------------------------

// An R12 drawing as small writers make it: no handles, no tables, a TEXT in
// the STANDARD style that the drawing does not define.
std::string BareDrawing() {
  const std::string lines[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE",   "  8", "0",
                               " 10", "0.0",     " 20", "0.0",      " 11", "5.0",    " 21", "5.0",
                               "  0", "TEXT",    "  8", "NOTES",    " 10", "1.5",    " 20", "2.5",
                               " 40", "3.0",     "  1", "AB",       "  0", "ENDSEC", "  0", "EOF"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(BareDrawing, TextsAreKnownByTheirLineAndNeedTheFallbackFont) {
  Drawing drawing = Drawing::Read(BareDrawing());
  GlyphCanvases glyphs;
  try {
    ConvertTexts(drawing, {}, {}, glyphs);
    FAIL() << "converted a TEXT of a style the drawing lacks without a font";
  } catch (const MissingFontError& error) {
    EXPECT_EQ(error.Styles().size(), 1u);
    EXPECT_EQ(error.Styles()[0].rfind("STANDARD (", 0), 0u) << error.Styles()[0];
  }
  ConversionOptions options;
  options.limits.handles = {"1"};
  EXPECT_THROW(ConvertTexts(drawing, options, {}, glyphs), TextSelectionError);

  options = {};
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  const ConversionReport report = ConvertTexts(drawing, options, {}, glyphs);
  ASSERT_EQ(report.converted.size(), 1u);
  EXPECT_EQ(report.converted[0].handle, "");
  EXPECT_EQ(report.converted[0].line, 17u);
  EXPECT_EQ(report.converted[0].layer, "NOTES");
  // The line stays as it was, the lettering follows it on the TEXT's layer,
  // without handles as the drawing has none.
  const std::string bytes = drawing.Bytes();
  EXPECT_EQ(bytes.substr(0, BareDrawing().find("  0\r\nTEXT")),
            BareDrawing().substr(0, BareDrawing().find("  0\r\nTEXT")));
  EXPECT_EQ(bytes.find("TEXT"), std::string::npos);
  EXPECT_EQ(bytes.find("\r\n  5\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("POLYLINE\r\n  8\r\nNOTES\r\n"), std::string::npos);
}

// --- TEXT values that are not what they claim ---------------------------------

// A drawing of one TEXT (or two) without tables, in the given version and
// code page, its groups as given after the entity's name.
std::string DrawingOfTexts(const std::string& version, const std::string& codePage,
                           const std::vector<std::vector<std::string>>& texts) {
  std::vector<std::string> lines = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", version};
  if (!codePage.empty()) lines.insert(lines.end(), {"  9", "$DWGCODEPAGE", "  3", codePage});
  lines.insert(lines.end(), {"  9", "$HANDSEED", "  5", "FFF", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
  for (const std::vector<std::string>& groups : texts) {
    lines.insert(lines.end(), {"  0", "TEXT"});
    lines.insert(lines.end(), groups.begin(), groups.end());
  }
  lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The groups of a TEXT "AB" at (1.5, 2.5), height 3, with `changed` put in
// place of (or after) its groups of the same code.
std::vector<std::string> TextGroups(const std::vector<std::pair<std::string, std::string>>& changed) {
  std::vector<std::pair<std::string, std::string>> groups = {{"  8", "NOTES"}, {" 10", "1.5"}, {" 20", "2.5"},
                                                             {" 30", "0.0"},   {" 40", "3.0"}, {"  1", "AB"}};
  for (const auto& group : changed) {
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group.first; });
    if (same != groups.end()) {
      same->second = group.second;
    } else {
      groups.push_back(group);
    }
  }
  std::vector<std::string> lines;
  for (const auto& [code, value] : groups) lines.insert(lines.end(), {code, value});
  return lines;
}

struct HostileCase {
  const char* name;
  const char* version;
  const char* codePage;
  std::vector<std::pair<std::string, std::string>> changed;
  std::optional<SkipReason> reason;  // none: converted
  const char* detail = "";
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileValues : public ::testing::TestWithParam<HostileCase> {};

// A value that does not read as what it must be is no value at all: the TEXT
// stays, listed with the reason, and the drawing is left as it was.
TEST_P(HostileValues, LeaveTheTextAndSayWhy) {
  const HostileCase& c = GetParam();
  const std::string before = DrawingOfTexts(c.version, c.codePage, {TextGroups(c.changed)});
  Drawing drawing = Drawing::Read(before);
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  GlyphCanvases glyphs;
  const ConversionReport report = ConvertTexts(drawing, options, {}, glyphs);
  if (!c.reason) {
    EXPECT_EQ(report.converted.size(), 1u);
    EXPECT_TRUE(report.skipped.empty());
    return;
  }
  EXPECT_TRUE(report.converted.empty());
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, *c.reason);
  EXPECT_EQ(report.skipped[0].detail, c.detail);
  EXPECT_EQ(drawing.Bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileValues,
    ::testing::Values(
        HostileCase{"RotationWithADecimalComma", "AC1009", "", {{" 50", "12,5"}}, SkipReason::kNotANumber, "50: 12,5"},
        HostileCase{"WidthFactorNotANumber", "AC1009", "", {{" 41", "nan"}}, SkipReason::kNotANumber, "41: nan"},
        HostileCase{
            "PointWithADecimalComma", "AC1009", "", {{" 10", "4,5E+01"}}, SkipReason::kNotANumber, "10: 4,5E+01"},
        HostileCase{"InfiniteHeight", "AC1009", "", {{" 40", "inf"}}, SkipReason::kNotANumber, "40: inf"},
        HostileCase{"FlagsNotAnInteger", "AC1009", "", {{" 71", "2.0"}}, SkipReason::kNotANumber, "71: 2.0"},
        HostileCase{"ObliqueOf85Degrees", "AC1009", "", {{" 51", "85"}}, SkipReason::kSteepOblique},
        HostileCase{"ObliqueOfMinus85Degrees", "AC1009", "", {{" 51", "-85.0"}}, SkipReason::kSteepOblique},
        HostileCase{"ObliqueJustBelow85Degrees", "AC1009", "", {{" 51", "84.99"}}, std::nullopt},
        HostileCase{"Utf8InAShiftJisDrawing",
                    "AC1009",
                    "ANSI_932",
                    {{"  1", "\xE8\xA2\x8B\xFF"}},
                    SkipReason::kNotDecoded,
                    "CP932"},
        HostileCase{
            "ShiftJisLeadByteAtTheEnd", "AC1009", "ANSI_932", {{"  1", "AB\x82"}}, SkipReason::kNotDecoded, "CP932"},
        HostileCase{"ShiftJisTextInAShiftJisDrawing", "AC1009", "ANSI_932", {{"  1", "\x91\xDC"}}, std::nullopt},
        HostileCase{
            "InvalidUtf8InAnR2007Drawing", "AC1021", "", {{"  1", "A\xC3\x28"}}, SkipReason::kNotDecoded, "UTF-8"},
        // A layer's name only names it: the lettering goes on the same bytes.
        HostileCase{"LayerThatDoesNotDecode", "AC1009", "ANSI_932", {{"  8", "\x81 NOTES"}}, std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Of two TEXT entities with one handle only the first can be found again by
// it; the second stays, listed, instead of being passed over in silence.
TEST(SharedHandles, TheSecondTextWithAHandleIsListed) {
  const std::string before =
      DrawingOfTexts("AC1009", "", {TextGroups({{"  5", "2A"}}), TextGroups({{"  5", "2A"}, {"  1", "CD"}})});
  Drawing drawing = Drawing::Read(before);
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  GlyphCanvases glyphs;
  const ConversionReport report = ConvertTexts(drawing, options, {}, glyphs);
  ASSERT_EQ(report.converted.size(), 1u);
  EXPECT_EQ(report.converted[0].contents, "AB");
  ASSERT_EQ(report.skipped.size(), 1u);
  EXPECT_EQ(report.skipped[0].reason, SkipReason::kSharedHandle);
  EXPECT_EQ(report.skipped[0].text.handle, "2A");
  EXPECT_EQ(report.skipped[0].text.contents, "CD");
  EXPECT_NE(drawing.Bytes().find("CD"), std::string::npos);
}

// --- A TEXT seen from below -------------------------------------------------

// The values of the groups with `code` (as written, e.g. " 42") in a drawing
// whose lines end in CR LF.
std::vector<double> GroupValues(const std::string& bytes, const std::string& code) {
  std::vector<double> values;
  const std::string marker = "\r\n" + code + "\r\n";
  for (std::size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
    const std::size_t value = at + marker.size();
    values.push_back(std::stod(bytes.substr(value, bytes.find('\r', value) - value)));
  }
  return values;
}

// A TEXT whose extrusion is 0,0,-1 is seen from below: its lettering is the
// mirror image of the same TEXT's seen from above, so each arc turns the
// other way and the walls of its thickness stand the other way up.
TEST(SeenFromBelow, ArcsTurnAndWallsStandTheOtherWay) {
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  options.lettering.shape.arcs = true;
  const auto converted = [&](const std::vector<std::pair<std::string, std::string>>& groups) {
    Drawing drawing = Drawing::Read(DrawingOfTexts("AC1009", "", {TextGroups(groups)}));
    GlyphCanvases glyphs;
    EXPECT_EQ(ConvertTexts(drawing, options, {}, glyphs).converted.size(), 1u);
    return drawing.Bytes();
  };
  const std::string above = converted({{" 39", "5.0"}});
  const std::string below = converted({{" 39", "5.0"}, {"210", "0.0"}, {"220", "0.0"}, {"230", "-1.0"}});

  const std::vector<double> bulgesAbove = GroupValues(above, " 42");
  const std::vector<double> bulgesBelow = GroupValues(below, " 42");
  ASSERT_FALSE(bulgesAbove.empty());
  ASSERT_EQ(bulgesBelow.size(), bulgesAbove.size());
  for (std::size_t i = 0; i < bulgesAbove.size(); ++i) EXPECT_EQ(bulgesBelow[i], -bulgesAbove[i]) << i;

  const std::vector<double> wallsAbove = GroupValues(above, " 39");
  const std::vector<double> wallsBelow = GroupValues(below, " 39");
  ASSERT_FALSE(wallsAbove.empty());
  EXPECT_EQ(wallsBelow.size(), wallsAbove.size());
  for (double wall : wallsAbove) EXPECT_EQ(wall, 5.0);
  for (double wall : wallsBelow) EXPECT_EQ(wall, -5.0);
}

}  // namespace
}  // namespace hollowtype
