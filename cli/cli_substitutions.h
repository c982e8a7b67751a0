#pragma once

#include <map>
#include <string>
#include <vector>

#include "fonts/glyph_canvas.h"

namespace hollowtype {

// The glyph canvas as a run reads it, noting every character the chosen font
// could not give itself: taken from a fallback font, or drawn as the font's
// default glyph. The command line names them afterwards, since the window's
// rules draw them without a word.
class SubstitutionWatch final : public GlyphSource {
 public:
  explicit SubstitutionWatch(GlyphCanvas& canvas) : canvas_(canvas) {}

  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override;
  void LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) override;
  void Shape(std::u32string_view text, TextDirection direction, bool kerning,
             std::vector<ShapedGlyph>& glyphs) override {
    canvas_.Shape(text, direction, kerning, glyphs);
  }
  void LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) override;
  double EmSize() override { return canvas_.EmSize(); }

  // One warning for each kind of substitution the run made: a font without a
  // character map, without "A", the characters from each fallback font, the
  // characters drawn as the default glyph.
  std::vector<std::string> Warnings();

 private:
  void Note(std::uint32_t code, const GlyphRecord& glyph);

  GlyphCanvas& canvas_;
  bool referenceSubstituted_ = false;
  std::map<std::string, std::u32string> fromFallback_;  // family -> characters, in order of first use
  std::u32string asDefaultGlyph_;
};

}  // namespace hollowtype
