#include "create/lettering_run.h"

#include <cmath>
#include <numbers>

#include "outline/reference_glyph.h"
#include "text/messages.h"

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
  const double h = MeasureReferenceGlyph(glyphs, kReferenceCode, PenPosition{}, settings);
  if (!(h > 0)) {
    throw ReferenceGlyphError(
        Tr("選択したフォントの「A」には基線より上の輪郭がないため、文字高さの基準にできません。別のフォントを選んでくだ"
           "さい。"));
  }
  settings.Scale = static_cast<double>(static_cast<long double>(settings.Scale) * 200.0L / h);
}

}  // namespace

void LetterRequest(const CreateRequest& request, const CreateRules& rules, GlyphSource& glyphs, LetteringSink& sink,
                   std::string_view layer, const LayoutWatchers& watchers) {
  OutlineSettings settings = SettingsFor(request, rules);
  if (rules.scaleToReferenceGlyph) ScaleToReferenceGlyph(glyphs, settings);
  sink.BeginDrawing(rules.versionVariable);
  GlyphOutput output{
      .glyphs = glyphs, .sink = sink, .layerName = layer, .noOutline = request.noOutline, .hatch = request.hatch};
  LayOutText(request.text, request.codeUnitLimit, output, settings, rules.zeroAdvanceTakesWidthOfA, watchers);
  sink.EndDrawing();
}

}  // namespace hollowtype
