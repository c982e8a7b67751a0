#include "outline/create_command.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "dxf/dxf_entities.h"
#include "dxf/dxf_file.h"
#include "outline/number_parsing.h"
#include "outline/outline_glyph.h"
#include "outline/reference_glyph.h"
#include "outline/utf16_text.h"
#include "platform/executable_path.h"

namespace hollowtype {
namespace {

constexpr std::string_view kHeightLabel = "文字高さ";
constexpr std::string_view kWidthFactorLabel = "横幅係数";
constexpr std::string_view kObliqueLabel = "傾斜角度";
constexpr std::string_view kDivisionsLabel = "曲線分割数";
constexpr std::string_view kPitchLabel = "ﾋﾟｯﾁ";

// Only the characters that begin in the first 255 code units are laid out.
constexpr std::size_t kMaxCodeUnits = 255;
// The up-down control offers 1 to 10 samples per curve piece. A typed value is
// taken as it is, but a contour has no point limit, so a huge value would fill
// memory with billions of points; 100 is ten times the finest the control
// offers and far beyond what any plotter or screen shows.
constexpr std::int32_t kMaxDivisions = 100;
constexpr std::uint32_t kReferenceCode = 65;  // "A"

class DivisionsRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunParameters {
  OutlineSettings settings;
  std::optional<HatchInput> hatch;
};

// a / b in extended precision, stored as a double, like the rest of the
// geometry.
double ExtendedQuotient(double a, long double b) { return static_cast<double>(a / b); }

// tan of the angle in degrees, as sin / cos in extended precision.
double ObliqueShear(double degrees) {
  const long double radians = degrees * std::numbers::pi_v<long double> / 180.0L;
  return static_cast<double>(std::sin(radians) / std::cos(radians));
}

std::int32_t CheckedDivisions(std::int32_t divisions) {
  if (divisions > kMaxDivisions) {
    throw DivisionsRangeError("「曲線分割数」は " + std::to_string(kMaxDivisions) + " 以下にしてください。");
  }
  return divisions;
}

// The hatch height comes from the height box and the pitch from its own box;
// both must be numbers, and together they must give a sensible set of lines.
std::optional<HatchInput> ReadHatchInput(const CreateCommandInput& input) {
  if (!input.hatch) return std::nullopt;
  if (input.heightText.empty()) {
    throw InvalidNumberError("ハッチングするには「文字高さ」を入力してください。");
  }
  HatchInput hatch{ParseBoxReal(input.heightText, kHeightLabel), ParseBoxReal(input.pitchText, kPitchLabel)};
  HatchCount(hatch);  // throws for a pitch of 0 or more lines than any lettering needs
  return hatch;
}

// Empty boxes keep their defaults; a negative height mirrors a typed width factor.
RunParameters ReadParameters(const CreateCommandInput& input) {
  RunParameters run;
  double height = 200.0;
  if (!input.heightText.empty()) {
    height = ParseBoxReal(input.heightText, kHeightLabel);
    run.settings.Scale = ExtendedQuotient(height, 200.0L);
  }
  if (!input.widthFactorText.empty()) {
    run.settings.WidthFactor = ParseBoxReal(input.widthFactorText, kWidthFactorLabel);
    if (height < 0) run.settings.WidthFactor = -run.settings.WidthFactor;
  }
  if (!input.obliqueText.empty()) run.settings.Oblique = ObliqueShear(ParseBoxReal(input.obliqueText, kObliqueLabel));
  if (!input.divisionsText.empty()) {
    run.settings.Divisions = CheckedDivisions(ParseBoxInteger(input.divisionsText, kDivisionsLabel));
  }
  return run;
}

// The older rules: every box must hold a number, the height gives H / 137.5
// directly and the width factor is taken as typed.
RunParameters ReadLegacyParameters(const CreateCommandInput& input) {
  RunParameters run;
  run.settings.Scale = ExtendedQuotient(ParseBoxReal(input.heightText, kHeightLabel), 137.5L);
  run.settings.WidthFactor = ParseBoxReal(input.widthFactorText, kWidthFactorLabel);
  run.settings.Oblique = ObliqueShear(ParseBoxReal(input.obliqueText, kObliqueLabel));
  run.settings.Divisions = CheckedDivisions(ParseBoxInteger(input.divisionsText, kDivisionsLabel));
  return run;
}

// True when nothing but blanks and control characters (up to U+0020) remains.
bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

bool IsSpace(std::uint32_t code) { return code == 0x20 || code == 0x3000; }

// Steps the progress bar the way the window's bar moves: by maximum / count
// per character, never beyond the maximum.
class ProgressSteps {
 public:
  ProgressSteps(CreateCommandPort& port, std::size_t count)
      : port_(port), step_(count == 0 ? 0 : static_cast<int>(kProgressMaximum / count)) {
    Set(step_);
  }
  void Advance() { Set(std::min(position_ + step_, kProgressMaximum)); }
  void Finish() {
    Set(kProgressMaximum);
    Set(0);
  }

 private:
  void Set(int position) {
    position_ = position;
    port_.SetProgress(position);
  }
  CreateCommandPort& port_;
  int step_;
  int position_ = 0;
};

// Lays the text out along the baseline, one glyph after the other, each
// advanced by the previous character's width. Blanks advance but are not drawn.
void LayOutText(std::u16string_view text, GlyphOutput& output, const OutlineSettings& settings,
                CreateCommandPort& port, bool zeroAdvanceTakesWidthOfA) {
  ProgressSteps progress(port, text.size());
  PenPosition pen;
  int previousAdvance = 0;
  for (std::size_t position = 0; position < text.size() && position < kMaxCodeUnits;) {
    pen.x = static_cast<double>(pen.x + static_cast<long double>(previousAdvance) * settings.Scale *
                                            settings.WidthFactor);
    const Utf16Character character = CharacterAt(text, position);
    previousAdvance = output.glyphs.CharWidth(character.code);
    if (previousAdvance == 0 && zeroAdvanceTakesWidthOfA) previousAdvance = output.glyphs.CharWidth(kReferenceCode);
    position += character.units;
    if (!IsSpace(character.code)) OutlineGlyph(output, character.code, pen, settings);
    progress.Advance();
  }
  progress.Finish();
}

// Scale := Scale * 200 / h, so that the top of "A" stands at the typed height.
void ScaleToReferenceGlyph(GlyphSource& glyphs, OutlineSettings& settings) {
  const double h = MeasureReferenceGlyph(glyphs, true, kReferenceCode, PenPosition{}, settings);
  if (!(h > 0)) {
    throw ReferenceGlyphError(
        "選択したフォントの「A」には基線より上の輪郭がないため、文字高さの基準にできません。別のフォントを選んでください。");
  }
  settings.Scale = static_cast<double>(static_cast<long double>(settings.Scale) * 200.0L / h);
}

std::u16string SuggestedFileName(std::u16string_view text) { return std::u16string(text) + u".DXF"; }

GlyphOutput OutputFor(CreateCommandEnvironment& env, const CreateCommandInput& input, const RunParameters& run,
                      DxfLines& dxf, const SessionState& session) {
  return GlyphOutput{.glyphs = env.glyphs,
                     .dxf = dxf,
                     .layerName = session.layerName,
                     .writingDxf = session.writingDxf,
                     .drawingMode = !input.dxfMode,
                     .drawing = &env.drawing,
                     .noOutline = input.noOutline,
                     .hatch = run.hatch};
}

}  // namespace

void RunCreateCommand(const CreateCommandInput& input, CreateCommandEnvironment& env, CreateCommandPort& port,
                      SessionState& session) {
  DxfLines dxf;
  RunParameters run = ReadParameters(input);
  session.writingDxf = false;
  if (IsBlank(input.text)) return;
  // The hatch boxes matter only for a text that is drawn; they are checked
  // before the dialog, so that a bad pitch never costs the user a dialog.
  run.hatch = ReadHatchInput(input);

  if (input.dxfMode) {
    const std::optional<std::filesystem::path> chosen = port.AskSavePath(SuggestedFileName(input.text));
    if (!chosen) return;
    session.outputPath = *chosen;
    session.layerName = "0";
  } else {
    session.layerName = env.drawing.ReadCurrentLayer();
    session.outputPath = FileBesideExecutable(env.executablePath, ".dxf");
  }
  session.writingDxf = true;

  AppendDxfHead(dxf, kAcadVersionVariable);
  ScaleToReferenceGlyph(env.glyphs, run.settings);
  GlyphOutput output = OutputFor(env, input, run, dxf, session);
  LayOutText(input.text, output, run.settings, port, true);
  AppendDxfTail(dxf);
  SaveDxf(dxf, session.outputPath);

  if (input.dxfMode) {
    if (std::filesystem::exists(session.outputPath)) port.ShowMessage(u"DXFﾌｧｲﾙを作成しました. ");
  } else {
    env.drawing.InsertIntoDrawing(session.outputPath);
  }
}

void RunLegacyCreateCommand(const CreateCommandInput& input, CreateCommandEnvironment& env, CreateCommandPort& port,
                            SessionState& session) {
  DxfLines dxf;
  RunParameters run = ReadLegacyParameters(input);
  if (input.text.empty() || !input.dxfMode) return;
  run.hatch = ReadHatchInput(input);

  const std::optional<std::filesystem::path> chosen = port.AskSavePath(SuggestedFileName(input.text));
  if (!chosen) return;
  session.outputPath = *chosen;
  session.layerName = "0";
  session.writingDxf = true;

  AppendDxfHead(dxf, kIjcadVersionVariable);
  GlyphOutput output = OutputFor(env, input, run, dxf, session);
  LayOutText(input.text, output, run.settings, port, false);
  AppendDxfTail(dxf);
  SaveDxf(dxf, session.outputPath);
}

}  // namespace hollowtype
