#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace hollowtype {

// A glyph as HarfBuzz shapes it, in font units: which glyph, the index in
// the text of the first character of its cluster, how far the pen moves
// after it and where its origin lies from the pen (y up; a vertical run
// advances downwards, its pen on the column's middle at the glyph's top).
struct FontGlyph {
  std::uint32_t index = 0;
  std::uint32_t cluster = 0;
  std::int32_t xAdvance = 0;
  std::int32_t yAdvance = 0;
  std::int32_t xOffset = 0;
  std::int32_t yOffset = 0;
};

// The face's ascender and descender (descender negative), font units: from
// the OS/2 table when the font asks for its typographic metrics, else hhea.
struct FontExtents {
  std::int32_t ascender = 0;
  std::int32_t descender = 0;
};

// One face of a font file as HarfBuzz shapes text with it: the same file and
// face the outlines come from, so the glyph numbers are the same. HarfBuzz
// stays inside this class.
class FaceShaper {
 public:
  // `slant` is the shear of a synthesised italic (x added per unit of
  // height), which moves marks with their slanted bases.
  FaceShaper(const std::filesystem::path& file, int index, double slant);
  ~FaceShaper();
  FaceShaper(const FaceShaper&) = delete;
  FaceShaper& operator=(const FaceShaper&) = delete;

  // False when HarfBuzz finds no glyphs in the file (a font that is not
  // OpenType or TrueType): nothing can be shaped with it.
  bool CanShape() const;
  // The face has vertical metrics (a vmtx table).
  bool HasVerticalMetrics() const;
  std::int32_t UnitsPerEm() const;
  FontExtents HorizontalExtents() const;
  std::int32_t HorizontalAdvance(std::uint32_t glyph) const;

  // Shapes `text`, each stretch of one script by itself (kana and kanji are
  // one stretch), in Japanese, and appends its glyphs in the order they are
  // set, their clusters indices into `text`. Vertical: top to bottom with the
  // font's vertical forms and metrics. `kerning` applies the font's kerning,
  // ligatures and contextual forms; without, only what the script needs.
  void Shape(std::u32string_view text, bool vertical, bool kerning, std::vector<FontGlyph>& glyphs);

  // Characters that belong to the character before them (combining marks,
  // joiners, variation selectors) and are best drawn from its font.
  static bool CombinesWithPrevious(char32_t code);

 private:
  struct HarfBuzz;
  std::unique_ptr<HarfBuzz> hb_;
};

}  // namespace hollowtype
