#include "create/lettering_run.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "create/utf16_text.h"
#include "outline/reference_glyph.h"
#include "shapes/lettering_shaping.h"
#include "text/messages.h"
#include "typesetting/reference_height.h"

namespace hollowtype {
namespace {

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

std::string NoReferenceHeightMessage(const ReferenceHeight& reference) {
  switch (reference.kind) {
    case ReferenceHeight::Kind::kEm:
      return Tr(
          "選択したフォントには em の大きさがないため、文字高さの基準にできません。別のフォントを選んでください。");
    case ReferenceHeight::Kind::kCharacter:
      return Format(Tr("文字「{1}」には基線より上の輪郭がないため、文字高さの基準にできません。別の文字か別のフォントを"
                       "選んでください。"),
                    {CodePointToUtf8(reference.character)});
    case ReferenceHeight::Kind::kCapitalA: break;
  }
  return Tr(
      "選択したフォントの「A」には基線より上の輪郭がないため、文字高さの基準にできません。別のフォントを選んでくだ"
      "さい。");
}

// Scale := Scale * 200 / h, so that the top of "A" (or what the height is
// said to measure) stands at the typed height.
void ScaleToReferenceGlyph(GlyphSource& glyphs, const ReferenceHeight& reference, OutlineSettings& settings) {
  const double h = MeasureReferenceHeight(glyphs, reference, settings.Divisions);
  if (!(h > 0)) throw ReferenceGlyphError(NoReferenceHeightMessage(reference));
  settings.Scale = static_cast<double>(static_cast<long double>(settings.Scale) * 200.0L / h);
}

// The scale of the lettering and the height its lines are spaced by.
SettingScale SettingScaleOf(const CreateRequest& request, const CreateRules& rules, const OutlineSettings& settings) {
  return SettingScale{.settings = settings,
                      .height = request.height.value_or(200.0),
                      .zeroAdvanceTakesWidthOfA = rules.zeroAdvanceTakesWidthOfA};
}

}  // namespace

void LetterRequest(const CreateRequest& request, const CreateRules& rules, GlyphSource& glyphs, LetteringSink& sink,
                   std::string_view layer, const LayoutWatchers& watchers) {
  OutlineSettings settings = SettingsFor(request, rules);
  if (rules.scaleToReferenceGlyph) ScaleToReferenceGlyph(glyphs, request.typesetting.heightOf, settings);
  sink.BeginDrawing(rules.versionVariable);
  GlyphOutput output{.glyphs = glyphs,
                     .sink = sink,
                     .layerName = layer,
                     .noOutline = request.noOutline,
                     .hatch = request.hatch,
                     .shapes = nullptr,
                     .tolerance = std::nullopt};
  // The outline for a cutter, and a hatch at an angle, take the lettering as
  // a whole: the glyph engine hands its contours on to the shaping.
  std::optional<LetteringShaper> shaper;
  if (NeedsShaping(request.shape, request.hatch)) {
    shaper.emplace(request.shape, request.hatch, request.noOutline, sink, layer);
    output.shapes = &*shaper;
    output.tolerance = shaper->FlatteningTolerance();
  }
  LayOutText(request.text, request.codeUnitLimit, output, request.typesetting, SettingScaleOf(request, rules, settings),
             watchers);
  if (shaper) shaper->Finish();
  sink.EndDrawing();
}

}  // namespace hollowtype
