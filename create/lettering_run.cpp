#include "create/lettering_run.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "outline/reference_glyph.h"
#include "shapes/lettering_shaping.h"
#include "text/messages.h"
#include "typesetting/reference_height.h"
#include "typesetting/text_setting.h"
#include "unicode/utf16.h"
#include "unicode/utf8.h"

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

// The line's length, letter spacing apart, and the spacing's share of it.
struct LineLengths {
  double glyphs = 0;
  double spacing = 0;
};

LineLengths MeasureFirstLine(std::u32string_view characters, const TypesettingOptions& options,
                             const SettingScale& scale, GlyphSource& glyphs) {
  const double whole = std::fabs(FirstLineLength(characters, options, scale, glyphs));
  if (options.letterSpacing == 0) return {whole, 0};
  TypesettingOptions unspaced = options;
  unspaced.letterSpacing = 0;
  const double glyphLength = std::fabs(FirstLineLength(characters, unspaced, scale, glyphs));
  return {glyphLength, whole - glyphLength};
}

// Stretches the glyphs so that the first line, letter spacing included, is
// `anchor.stretchedLength` long: wider, and as much taller where the height
// stretches too. A line without length, or with more spacing than that
// length, stays as it is.
void Stretch(std::u32string_view characters, const CreateRequest& request, GlyphSource& glyphs, SettingScale& scale,
             GlyphOutput& output) {
  const LineLengths lengths = MeasureFirstLine(characters, request.typesetting, scale, glyphs);
  if (!(lengths.glyphs > 0)) return;
  const double factor = (*request.anchor.stretchedLength - lengths.spacing) / lengths.glyphs;
  if (!(factor > 0) || !std::isfinite(factor)) return;
  if (!request.anchor.stretchHeight) {
    scale.settings.WidthFactor = scale.settings.WidthFactor * factor;
    return;
  }
  scale.settings.Scale = scale.settings.Scale * factor;
  scale.height = scale.height * factor;
  if (output.hatch) output.hatch->height = output.hatch->height * factor;
}

// How far up the baseline goes so that the point the anchor names lands on
// the origin: the height is the typed height, the descenders those of "p".
double BaselineShift(const LineAnchor& anchor, const SettingScale& scale, GlyphSource& glyphs) {
  const double height = scale.height;
  const auto descenders = [&] {
    return MeasureDescenderDepth(glyphs, scale.settings.Divisions) * scale.settings.Scale;
  };
  switch (anchor.baseline) {
    case BaselinePosition::kThroughOrigin: return 0;
    case BaselinePosition::kDescendersOnOrigin: return descenders();
    case BaselinePosition::kHalfHeightOnOrigin: return -height / 2;
    case BaselinePosition::kHeightOnOrigin: return -height;
    case BaselinePosition::kMiddleOfBodyOnOrigin: return -(height - descenders()) / 2;
  }
  return 0;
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
  SettingScale scale = SettingScaleOf(request, rules, settings);
  if (request.anchor.stretchedLength) {
    Stretch(CharactersBefore(request.text, request.codeUnitLimit), request, glyphs, scale, output);
  }
  // The outline for a cutter, and a hatch at an angle, take the lettering as
  // a whole: the glyph engine hands its contours on to the shaping.
  std::optional<LetteringShaper> shaper;
  if (NeedsShaping(request.shape, output.hatch)) {
    shaper.emplace(request.shape, output.hatch, request.noOutline, sink, layer);
    output.shapes = &*shaper;
    output.tolerance = shaper->FlatteningTolerance();
  }
  LayOutText(request.text, request.codeUnitLimit, output, request.typesetting, scale, watchers,
             BaselineShift(request.anchor, scale, glyphs));
  if (shaper) shaper->Finish();
  sink.EndDrawing();
}

double LetteringLength(const CreateRequest& request, const CreateRules& rules, GlyphSource& glyphs) {
  OutlineSettings settings = SettingsFor(request, rules);
  if (rules.scaleToReferenceGlyph) ScaleToReferenceGlyph(glyphs, request.typesetting.heightOf, settings);
  const SettingScale scale = SettingScaleOf(request, rules, settings);
  return std::fabs(
      FirstLineLength(CharactersBefore(request.text, request.codeUnitLimit), request.typesetting, scale, glyphs));
}

}  // namespace hollowtype
