// libFuzzer target: arbitrary text set in lines or columns, shaped by
// HarfBuzz on the typesetting test font (kerning, a ligature, a mark,
// vertical forms and metrics). The first four bytes pick the options
// (kerning, vertical, alignment, the signs of the scale and width factor,
// letter and line spacing), the rest is the text as UTF-8 (invalid bytes
// left out). Every glyph stands at a finite pen and the first line's length
// is finite; nothing throws or hangs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fonts/glyph_canvas.h"
#include "typesetting/text_setting.h"
#include "unicode/utf8.h"

namespace {

using namespace hollowtype;

// The text is held to this many characters, so that no input runs long.
constexpr std::size_t kMaxCharacters = 512;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "text setting: %s\n", what);
  std::abort();
}

// The code points of the valid UTF-8 sequences of `bytes`.
std::u32string CodePoints(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view utf8(reinterpret_cast<const char*>(bytes), size);
  std::u32string text;
  for (std::size_t at = 0; at < size && text.size() < kMaxCharacters;) {
    const Utf8Character character = Utf8CharacterAt(utf8, at);
    if (character.valid) text.push_back(character.code);
    at += character.length;
  }
  return text;
}

class CheckedPlacement final : public GlyphPlacement {
 public:
  void Place(const GlyphRecord&, PenPosition pen) override {
    if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) Fail("a glyph stands at no finite pen");
  }
  void CharacterSet() override {}
};

GlyphCanvas& TypesettingFont() {
  static GlyphCanvas* canvas = [] {
    AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR);
    // Without fallback fonts: the font's own glyphs only, quick and alike on
    // every machine.
    return new GlyphCanvas(CanvasFont{"HT Test Typeset", false, false, false});
  }();
  return *canvas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  TypesettingOptions options;
  options.kerning = (data[0] & 1) != 0;
  options.vertical = (data[0] & 2) != 0;
  options.alignment = static_cast<LineAlignment>((data[0] >> 2) % 3);
  options.letterSpacing = (static_cast<int>(data[1]) - 128) / 8.0;
  options.lineSpacing = 0.25 + data[2] / 32.0;
  SettingScale scale;
  scale.settings.Scale = (data[3] & 1) ? -0.05 : 0.05;
  scale.settings.WidthFactor = (data[3] & 2) ? -0.5 : 1.5;
  scale.height = (data[3] & 1) ? -10 : 10;
  scale.zeroAdvanceTakesWidthOfA = (data[3] & 4) != 0;
  const std::u32string text = CodePoints(data + 4, size - 4);
  CheckedPlacement placement;
  SetText(text, options, scale, TypesettingFont(), placement);
  if (!std::isfinite(FirstLineLength(text, options, scale, TypesettingFont()))) Fail("the first line has no length");
  return 0;
}
