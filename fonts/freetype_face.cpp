// The FreeType adapter: the only file of the program that talks to FreeType.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/glyph_canvas.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// Unscaled and therefore unhinted: font units, the same on every FreeType
// version. Scaling to the cell is done exactly by CellScale.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// Microsoft symbol fonts map their characters to U+F000..U+F0FF; a code below
// 0x100 reaches them there, as on Windows.
constexpr char32_t kSymbolBase = 0xF000;

PointKind KindOf(char tag) {
  switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON: return PointKind::kOnCurve;
    case FT_CURVE_TAG_CUBIC: return PointKind::kCubicControl;
    default: return PointKind::kQuadraticControl;
  }
}

// Font units -> 1/64 font units, so synthesis keeps fractions of a unit.
void ToSubunits(FT_Outline& outline) {
  for (int i = 0; i < outline.n_points; ++i) {
    outline.points[i].x *= kSubunitsPerFontUnit;
    outline.points[i].y *= kSubunitsPerFontUnit;
  }
}

void Transform(FT_Outline& outline, const StyleMatrix& m) {
  for (int i = 0; i < outline.n_points; ++i) {
    const double x = static_cast<double>(outline.points[i].x);
    const double y = static_cast<double>(outline.points[i].y);
    outline.points[i].x = static_cast<FT_Pos>(std::llround(m.xx * x + m.xy * y));
    outline.points[i].y = static_cast<FT_Pos>(std::llround(m.yx * x + m.yy * y));
  }
}

// The outline's contours into `contours`, reusing its vectors from glyph to
// glyph.
void CopyContours(const FT_Outline& outline, std::vector<ShapeContour>& contours) {
  contours.resize(static_cast<std::size_t>(std::max<int>(outline.n_contours, 0)));
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    ShapeContour& contour = contours[static_cast<std::size_t>(c)];
    contour.clear();
    for (int i = first; i <= outline.contours[c]; ++i) {
      contour.push_back(ShapePoint{outline.points[i].x, outline.points[i].y, KindOf(outline.tags[i])});
    }
    first = outline.contours[c] + 1;
  }
}

class FreeTypeFace final : public FontFace {
 public:
  FreeTypeFace(const std::filesystem::path& file, int index, const FaceSynthesis& synthesis);
  ~FreeTypeFace() override;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool HasOutlines() const override { return FT_IS_SCALABLE(face_); }
  std::int64_t CellSpan() const override;
  std::int64_t UnitsPerEm() const override { return face_->units_per_EM; }
  std::int64_t SynthesisedAdvance(std::int64_t advance) const override;
  bool HasCharacterMap() const override { return face_->charmap != nullptr; }
  std::uint32_t GlyphIndex(char32_t code) const override;
  GlyphLoad LoadGlyph(std::uint32_t index, GlyphShape& shape) override;

 private:
  void SelectCharmap();
  // FT_GlyphSlot_Embolden's strength, ppem / 24 pixels, is em / 24 in font units.
  FT_Pos EmboldenStrength() const { return face_->units_per_EM * kSubunitsPerFontUnit / 24; }
  std::int64_t SynthesiseStyles(FT_Outline& outline, std::int64_t advance) const;

  FaceSynthesis synthesis_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

FreeTypeFace::FreeTypeFace(const std::filesystem::path& file, int index, const FaceSynthesis& synthesis)
    : synthesis_(synthesis) {
  if (FT_Init_FreeType(&library_) != 0) throw FontError(Tr("フォントの読み込み機能 (FreeType) を初期化できません。"));
  if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) {
    FT_Done_FreeType(library_);
    throw FontError(
        Format(Tr("フォントファイル「{1}」を読み込めません。別のフォントを選んでください。"), {file.string()}));
  }
  SelectCharmap();
}

FreeTypeFace::~FreeTypeFace() {
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

// FreeType picks a Unicode map when the font has one (a full-range one
// first, so code points beyond the BMP work); otherwise the first map, which
// for a symbol font is its symbol map.
void FreeTypeFace::SelectCharmap() {
  if (face_->charmap == nullptr && face_->num_charmaps > 0) FT_Set_Charmap(face_, face_->charmaps[0]);
}

std::uint32_t FreeTypeFace::GlyphIndex(char32_t code) const {
  if (face_->charmap == nullptr) return 0;
  FT_UInt index = FT_Get_Char_Index(face_, code);
  if (index == 0 && face_->charmap->encoding == FT_ENCODING_MS_SYMBOL && code < 0x100) {
    index = FT_Get_Char_Index(face_, kSymbolBase | code);
  }
  return index;  // 0, the default glyph, when the font has none for the code
}

std::int64_t FreeTypeFace::CellSpan() const {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFFu) {
    const std::int64_t span = std::int64_t{os2->usWinAscent} + os2->usWinDescent;
    if (span > 0) return span;
  }
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  if (hhea != nullptr && hhea->Ascender - hhea->Descender > 0) {
    return std::int64_t{hhea->Ascender} - hhea->Descender;
  }
  if (face_->ascender - face_->descender > 0) return std::int64_t{face_->ascender} - face_->descender;
  return face_->units_per_EM;
}

// The matrix scales the advance, emboldening then widens it by its strength.
std::int64_t FreeTypeFace::SynthesisedAdvance(std::int64_t advance) const {
  if (!synthesis_.matrix.IsIdentity()) advance = std::llround(synthesis_.matrix.xx * static_cast<double>(advance));
  if (synthesis_.embolden) advance += EmboldenStrength();
  return advance;
}

// Synthetic styles in the order FreeType-based renderers apply them: the
// matrix first, then emboldening. Returns the new advance.
std::int64_t FreeTypeFace::SynthesiseStyles(FT_Outline& outline, std::int64_t advance) const {
  if (!synthesis_.matrix.IsIdentity()) Transform(outline, synthesis_.matrix);
  if (synthesis_.embolden) {
    const FT_Pos strength = EmboldenStrength();
    FT_Outline_EmboldenXY(&outline, strength, strength);
  }
  return SynthesisedAdvance(advance);
}

// A glyph FreeType cannot load (a damaged glyf entry, for instance) is
// reported, not taken for a glyph without an outline: drawing nothing in its
// place would lose the letter without a word.
GlyphLoad FreeTypeFace::LoadGlyph(std::uint32_t index, GlyphShape& shape) {
  if (!HasOutlines()) return GlyphLoad::kNoOutlineForm;
  if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return GlyphLoad::kUnreadable;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return GlyphLoad::kNoOutlineForm;
  ToSubunits(slot->outline);
  shape.advance = SynthesiseStyles(slot->outline, std::int64_t{slot->metrics.horiAdvance} * kSubunitsPerFontUnit);
  CopyContours(slot->outline, shape.contours);
  return GlyphLoad::kLoaded;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int index, const FaceSynthesis& synthesis) {
  return std::make_unique<FreeTypeFace>(file, index, synthesis);
}

}  // namespace hollowtype
