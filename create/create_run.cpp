#include "create/create_run.h"

#include <cmath>
#include <numbers>

#include "create/create_boxes.h"
#include "create/text_layout.h"
#include "outline/reference_glyph.h"
#include "platform/messages.h"
#include "shapes/lettering_shaping.h"

namespace hollowtype {
namespace {

constexpr std::uint32_t kReferenceCode = 65;  // "A"

// a / b in extended precision, stored as a double, like the rest of the geometry.
double ExtendedQuotient(double a, long double b) { return static_cast<double>(a / b); }

// tan of the angle in degrees, as sin / cos in extended precision.
double ObliqueShear(double degrees) {
  const long double radians = degrees * std::numbers::pi_v<long double> / 180.0L;
  return static_cast<double>(std::sin(radians) / std::cos(radians));
}

// The glyph engine's values before the reference glyph: Scale = H / divisor
// (1 with the height box empty, as for 200), the width factor with the sign
// rule, the shear of the oblique angle.
OutlineSettings SettingsFor(const CreateRequest& request, const CreateRules& rules) {
  OutlineSettings settings;
  if (request.height) settings.Scale = ExtendedQuotient(*request.height, rules.heightDivisor);
  if (request.widthFactor) {
    settings.WidthFactor = *request.widthFactor;
    if (rules.negativeHeightMirrorsWidth && request.height.value_or(200.0) < 0) {
      settings.WidthFactor = -settings.WidthFactor;
    }
  }
  settings.Oblique = ObliqueShear(request.obliqueDegrees);
  settings.Divisions = request.divisions;
  return settings;
}

// Scale := Scale * 200 / h, so that the top of "A" stands at the typed height.
void ScaleToReferenceGlyph(GlyphSource& glyphs, OutlineSettings& settings) {
  const double h = MeasureReferenceGlyph(glyphs, true, kReferenceCode, PenPosition{}, settings);
  if (!(h > 0)) {
    throw ReferenceGlyphError(Tr(
        "選択したフォントの「A」には基線より上の輪郭がないため、文字高さの基準にできません。別のフォントを選んでください。"));
  }
  settings.Scale = static_cast<double>(static_cast<long double>(settings.Scale) * 200.0L / h);
}

// Lettering in a file of its own goes on layer "0".
const std::string& DxfModeLayer() {
  static const std::string layer = "0";
  return layer;
}

std::u16string SuggestedFileName(std::u16string_view text) {
  std::u16string name(text);
  name.append(u".DXF");
  return name;
}

// Where the lettering goes: the file the user names (layer "0") or the file
// beside the executable on the CAD program's layer. False when the user
// cancels the dialog.
bool DecideOutput(const CreateRequest& request, CreateEnvironment& env, CreatePort& port, SessionState& session) {
  if (request.dxfMode) {
    const std::optional<std::filesystem::path> chosen = port.AskSavePath(SuggestedFileName(request.text));
    if (!chosen) return false;
    session.outputPath = *chosen;
    session.layerName = request.layer.value_or(DxfModeLayer());
  } else {
    session.layerName = env.drawing.ReadCurrentLayer();
    session.outputPath = env.drawingModeFile();
  }
  return true;
}

// Drawing mode hands DXF to the CAD program; a named file has the format
// asked for, or that of its extension.
OutputFormat FormatFor(const CreateRequest& request, const std::filesystem::path& path) {
  if (!request.dxfMode) return OutputFormat::kDxf;
  return request.format.value_or(FormatForPath(path));
}

void WriteLettering(const CreateRequest& request, const CreateRules& rules, OutlineSettings settings,
                    OutputFormat format, CreateEnvironment& env, CreatePort& port, const SessionState& session) {
  if (rules.scaleToReferenceGlyph) ScaleToReferenceGlyph(env.glyphs, settings);
  const std::unique_ptr<LetteringOutput> output = env.outputs.Open(session.outputPath, format);
  output->BeginDrawing(rules.versionVariable);
  GlyphOutput glyphOutput{.glyphs = env.glyphs,
                          .sink = *output,
                          .layerName = session.layerName,
                          .writingDxf = session.writingDxf,
                          .drawingMode = !request.dxfMode,
                          .probe = &env.drawing,
                          .noOutline = request.noOutline,
                          .hatch = request.hatch,
                          .shapes = nullptr,
                          .tolerance = std::nullopt};
  std::optional<LetteringShaper> shaper;
  if (NeedsShaping(request.shape, request.hatch)) {
    shaper.emplace(request.shape, request.hatch, request.noOutline, *output, session.layerName);
    glyphOutput.shapes = &*shaper;
    glyphOutput.tolerance = shaper->FlatteningTolerance();
  }
  LayOutText(request.text, request.codeUnitLimit, glyphOutput, settings, port, rules.zeroAdvanceTakesWidthOfA);
  if (shaper) shaper->Finish();
  output->EndDrawing();
  output->Commit();
}

}  // namespace

CreateOutcome RunCreate(const CreateRequest& request, const CreateRules& rules, CreateEnvironment& env,
                        CreatePort& port, SessionState& session) {
  const OutlineSettings settings = SettingsFor(request, rules);
  session.writingDxf = false;
  if (RunDrawsNothing(request.text, request.dxfMode, rules)) return {CreateResult::kNothingToDraw, {}};
  if (!DecideOutput(request, env, port, session)) return {CreateResult::kCancelled, {}};
  session.writingDxf = true;

  const OutputFormat format = FormatFor(request, session.outputPath);
  WriteLettering(request, rules, settings, format, env, port, session);

  if (request.dxfMode) {
    const std::u16string_view done = format == OutputFormat::kSvg ? rules.svgDoneMessage : rules.doneMessage;
    if (!done.empty() && std::filesystem::exists(session.outputPath)) port.ShowMessage(std::u16string(done));
  } else {
    env.drawing.InsertIntoDrawing(session.outputPath);
  }
  return {CreateResult::kWritten, session.outputPath};
}

}  // namespace hollowtype
