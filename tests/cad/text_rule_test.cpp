// One rule for every TEXT: the same TEXT cases lettered on the picked path
// (the conversion of a TEXT picked in a CAD program, played by the test,
// whose Create run writes the drawing-mode file that the CAD program inserts
// at the TEXT's point with its rotation) and on the batch path (`convert`
// replacing the TEXT of a drawing in process) give the same geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>

#include "cad/drawing_insertion.h"
#include "cad/text_conversion.h"
#include "convert/text_conversion.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "fake_cad.h"
#include "fonts/font_file_family.h"
#include "tools/dxf_reader.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

// The font of the drawing's TrueType styles, and the one given for its SHX style.
constexpr char kStyleFace[] = "IPAexMincho";
constexpr char kStyleFontFile[] = "ipaexm.ttf";
const CanvasFont kFallbackFont{"Liberation Sans"};

struct RuleCase {
  const char* name;
  const char* contents;
  const char* style;  // as the TEXT names it; the table holds TTSTYLE, Standard and ROMANS (SHX)
  double height, widthFactor, rotationDegrees, obliqueDegrees;
  int flags;
  double x, y;
  std::optional<double> hatchPitch;
  std::size_t contours;  // of the lettering; 0: nothing lettered, the TEXT stays
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

const RuleCase kCases[] = {
    {"BackwardAndOblique", "Hg", "TTSTYLE", 2.5, 1, 0, 15, 2, 10, 20, std::nullopt, 4},
    {"ControlCodeShownAsTheCadProgramShowsIt", "5%%d", "TTSTYLE", 2.5, 1, 0, 0, 0, 10, 20, std::nullopt, 3},
    {"StyleNamedInAnotherCase", "Hg", "ttstyle", 2.5, 1, 0, 0, 0, 10, 20, std::nullopt, 4},
    {"ValuesAtFullPrecision", "Hg", "TTSTYLE", 2.46, 0.857, 0, 0, 0, 10, 20, std::nullopt, 4},
    {"UpsideDownAndOblique", "Hg", "TTSTYLE", 2.5, 1, 0, -12.34, 4, 10, 20, std::nullopt, 4},
    {"BothFlipsAndOblique", "Hg", "TTSTYLE", 2.5, 0.8, 0, 20, 6, 10, 20, std::nullopt, 4},
    {"RotatedAndHatched", "Hg", "TTSTYLE", 3.25, 1.2, 30, 0, 0, 100.5, -50.25, 0.25, 4},
    {"StandardWithoutStyleGroup", "Hg", "STANDARD", 2.5, 1, 0, 0, 0, 10, 20, std::nullopt, 4},
    {"ShxStyleInTheFallbackFont", "Hg", "ROMANS", 2.5, 1, 45, 0, 0, 10, 20, std::nullopt, 3},
    {"Empty", "", "TTSTYLE", 2.5, 1, 0, 0, 0, 10, 20, std::nullopt, 0},
};

TextValues ValuesOf(const RuleCase& c) {
  TextValues text;
  text.contents = c.contents;
  text.style = c.style;
  text.layer = "ANNO";
  text.x = c.x;
  text.y = c.y;
  text.height = c.height;
  text.widthFactor = c.widthFactor;
  text.rotationDegrees = c.rotationDegrees;
  text.obliqueDegrees = c.obliqueDegrees;
  text.generationFlags = c.flags;
  return text;
}

LetteringChoices ChoicesOf(const RuleCase& c) { return {5, c.hatchPitch, false, {}, 0, false, {}}; }

// The lettering's entities in the drawing's frame, in the order written.
using Geometry = std::vector<ReadEntity>;

// --- The picked path -----------------------------------------------------------

// The window as the conversion drives it: its font the fallback font until a
// style gives one, Yes to the SHX question, the Create run in drawing mode
// into the CAD program played by the test.
class PickingWindow final : public ConvertPort, public CreatePort {
 public:
  PickingWindow(CadConnection& cad, ConvertRequest& request, fs::path file, LetteringChoices choices)
      : cad_(cad), request_(request), file_(std::move(file)), choices_(choices) {}

  bool AskYesNo(const std::string&) override { return true; }
  void SetConvertFields(const ConvertFields&) override {}
  void SetLetteringFont(const std::string& typeface, bool bold, bool italic) override {
    font_ = {typeface, bold, italic};
  }
  LetteringChoices Choices() override { return choices_; }
  void RunCreateCommand(const CreateRequest& request) override {
    GlyphCanvas canvas(font_);
    NoDesktopWindows desktop;
    CadDrawingTarget target({cad_, *this, request_, desktop, [](std::chrono::milliseconds) {}});
    LetteringFiles files;
    CreateEnvironment env{canvas, [this] { return file_; }, target, files};
    SessionState session;
    outcome = RunCreate(request, kOrdinaryRules, env, *this, session);
  }

  std::optional<fs::path> AskSavePath(const std::u16string&) override { return std::nullopt; }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}
  void MinimizeMainWindow() override {}
  void RestoreMainWindow() override {}
  void ShowCadMessage(const std::string& text) override { messages.push_back(text); }

  CreateOutcome outcome;
  std::vector<std::string> messages;

 private:
  CadConnection& cad_;
  ConvertRequest& request_;
  fs::path file_;
  LetteringChoices choices_;
  CanvasFont font_ = kFallbackFont;
};

// Where the insertion command puts the file's base point: "-INSERT "*<file>"
// ⏎x,y⏎1⏎rotation⏎".
struct Insertion {
  double x = 0, y = 0, degrees = 0;
};

Insertion InsertionOf(const std::string& command) {
  std::vector<std::string> answers;
  std::istringstream lines(command);
  for (std::string answer; std::getline(lines, answer, '\r');) answers.push_back(answer);
  Insertion at;
  if (answers.size() < 4) return at;
  const std::size_t comma = answers[1].find(',');
  at.x = std::stod(answers[1].substr(0, comma));
  at.y = std::stod(answers[1].substr(comma + 1));
  at.degrees = std::stod(answers[3]);
  return at;
}

Geometry Placed(Geometry lettering, const Insertion& at) {
  const double radians = at.degrees * std::numbers::pi / 180;
  for (ReadEntity& entity : lettering) {
    for (ReadPoint& p : entity.points) {
      p = {at.x + p.x * std::cos(radians) - p.y * std::sin(radians),
           at.y + p.x * std::sin(radians) + p.y * std::cos(radians)};
    }
  }
  return lettering;
}

struct PickedResult {
  Geometry geometry;
  bool textDeleted = false;
};

PickedResult LetterPicked(const RuleCase& c, const fs::path& folder) {
  FakeCadProgram cad;
  cad.styles = {{"TTSTYLE", {kStyleFace, false, false, 128, 17}},
                {"Standard", {kStyleFace, false, false, 128, 17}},
                {"ROMANS", {"", false, false, 0, 0}}};
  cad.entities[42] = {"AcDbText", ValuesOf(c), true};
  cad.picked = 42;
  FakeConnection connection(cad);
  ConvertRequest request;
  const fs::path file = folder / "hollowtype.dxf";
  PickingWindow window(connection, request, file, ChoicesOf(c));
  EXPECT_EQ(ConvertPickedText(connection, window, request).result, ConversionResult::kCreateRun);
  EXPECT_TRUE(window.messages.empty()) << window.messages.front();
  PickedResult result;
  result.textDeleted = !cad.entities.contains(42);
  if (window.outcome.result != CreateResult::kWritten) return result;
  EXPECT_EQ(cad.commands.size(), 1u);
  if (cad.commands.empty()) return result;
  result.geometry = Placed(ReadDxfFile(file.string()).entities, InsertionOf(cad.commands[0]));
  return result;
}

// --- The batch path ------------------------------------------------------------

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Number(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

// An R12 drawing with the three text styles and the TEXT of the case.
std::string DrawingOf(const RuleCase& c) {
  const auto style = [](const char* name, const char* file) {
    return Lines({"  0", "STYLE", "  2", name, " 70", "0",   " 40", "0.0", " 41", "1.0",
                  " 50", "0.0",   " 71", "0",  " 42", "2.5", "  3", file,  "  4", ""});
  };
  std::vector<std::string> text = {"  0", "TEXT", "  8", "ANNO",           " 10", Number(c.x), " 20", Number(c.y),
                                   " 30", "0.0",  " 40", Number(c.height), "  1", c.contents};
  if (c.rotationDegrees != 0) text.insert(text.end(), {" 50", Number(c.rotationDegrees)});
  if (c.widthFactor != 1) text.insert(text.end(), {" 41", Number(c.widthFactor)});
  if (c.obliqueDegrees != 0) text.insert(text.end(), {" 51", Number(c.obliqueDegrees)});
  // A TEXT in the default style has no group 7: it reads "STANDARD".
  if (std::string(c.style) != "STANDARD") text.insert(text.end(), {"  7", c.style});
  if (c.flags != 0) text.insert(text.end(), {" 71", std::to_string(c.flags)});
  return Lines({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC",
                "  0", "SECTION", "  2", "TABLES", "  0", "TABLE",    "  2", "STYLE",  " 70", "3"}) +
         style("TTSTYLE", kStyleFontFile) + style("Standard", kStyleFontFile) + style("ROMANS", "romans.shx") +
         Lines({"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) + Lines(text) +
         Lines({"  0", "ENDSEC", "  0", "EOF"});
}

struct BatchResult {
  Geometry geometry;
  ConversionReport report;
};

BatchResult LetterInBatch(const RuleCase& c, GlyphSources& glyphs) {
  Drawing drawing = Drawing::Read(DrawingOf(c));
  ConversionOptions options;
  options.lettering = ChoicesOf(c);
  options.fallbackFont = kFallbackFont;
  BatchResult result;
  result.report = ConvertTexts(drawing, options, FontFilesFoundBy(FontFileOfStyle, "."), glyphs);
  result.geometry = ParseDxf(drawing.Bytes()).entities;
  return result;
}

// --- The table -----------------------------------------------------------------

class TextRule : public ::testing::TestWithParam<RuleCase> {
 protected:
  static GlyphCanvases glyphs_;
  ScratchFolder folder_;
};

GlyphCanvases TextRule::glyphs_;

// The six decimals of the drawing-mode file, turned by the rotation, are
// the only difference the two paths may show.
constexpr double kFileRounding = 2e-6;

TEST_P(TextRule, PickedAndBatchPathsLetterTheTextAlike) {
  const RuleCase& c = GetParam();
  const PickedResult picked = LetterPicked(c, folder_.Path());
  const BatchResult batch = LetterInBatch(c, glyphs_);

  std::size_t contours = 0;
  for (const ReadEntity& entity : batch.geometry) contours += entity.type == "POLYLINE" ? 1 : 0;
  EXPECT_EQ(contours, c.contours);
  EXPECT_EQ(picked.textDeleted, c.contours > 0);
  EXPECT_EQ(batch.report.converted.size(), c.contours > 0 ? 1u : 0u);
  if (c.hatchPitch) {
    EXPECT_GT(batch.geometry.size(), contours);  // the hatch lines follow
  }

  ASSERT_EQ(picked.geometry.size(), batch.geometry.size());
  for (std::size_t e = 0; e < batch.geometry.size(); ++e) {
    const ReadEntity& a = picked.geometry[e];
    const ReadEntity& b = batch.geometry[e];
    EXPECT_EQ(a.type, b.type) << "entity " << e;
    EXPECT_EQ(a.layer, "ANNO");
    EXPECT_EQ(b.layer, "ANNO");
    ASSERT_EQ(a.points.size(), b.points.size()) << "entity " << e;
    for (std::size_t p = 0; p < a.points.size(); ++p) {
      EXPECT_NEAR(a.points[p].x, b.points[p].x, kFileRounding) << "entity " << e << " point " << p;
      EXPECT_NEAR(a.points[p].y, b.points[p].y, kFileRounding) << "entity " << e << " point " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRule, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace hollowtype::test
