// The glyph canvas's shaping: the runs of characters each face draws, shaped
// by HarfBuzz, their positions scaled to the 200-pixel cell as the outlines
// are.

#include <cstdint>

#include "fonts/canvas_faces.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::int64_t kSubunits = kSubunitsPerFontUnit;

// A face's advance along a line as the synthetic styles widen it; an
// advance of 0 (a mark) stays 0.
std::int64_t LineAdvance(const FontFace& font, std::int32_t fontUnits) {
  return fontUnits == 0 ? 0 : font.SynthesisedAdvance(std::int64_t{fontUnits} * kSubunits);
}

// The advance a sideways glyph is turned about: its own advance, unkerned.
std::int64_t SidewaysFoot(const FontFace& font, FaceShaper& shaper, std::uint32_t index) {
  return LineAdvance(font, shaper.HorizontalAdvance(index));
}

void SetHorizontal(const FontGlyph& g, const FontFace& font, const CellScale& scale, ShapedGlyph& out) {
  out.xAdvance = scale.ToGlyphUnits(LineAdvance(font, g.xAdvance));
  out.yAdvance = scale.ToGlyphUnits(std::int64_t{g.yAdvance} * kSubunits);
  out.xOffset = scale.ToGlyphUnits(std::int64_t{g.xOffset} * kSubunits);
  out.yOffset = scale.ToGlyphUnits(std::int64_t{g.yOffset} * kSubunits);
}

// The font's own vertical metrics, as HarfBuzz reads them. (Emboldening
// widens the glyphs, not the column's advances.)
void SetUpright(const FontGlyph& g, const CellScale& scale, ShapedGlyph& out) {
  out.xAdvance = scale.ToGlyphUnits(std::int64_t{g.xAdvance} * kSubunits);
  out.yAdvance = scale.ToGlyphUnits(std::int64_t{g.yAdvance} * kSubunits);
  out.xOffset = scale.ToGlyphUnits(std::int64_t{g.xOffset} * kSubunits);
  out.yOffset = scale.ToGlyphUnits(std::int64_t{g.yOffset} * kSubunits);
}

// A face without vertical metrics: an em per glyph, the glyph's advance
// width centred on the column, the middle between ascender and descender in
// the middle of the em.
void SetUprightOnEm(const FontGlyph& g, const FontFace& font, FaceShaper& shaper, const CellScale& scale,
                    ShapedGlyph& out) {
  const std::int64_t em = std::int64_t{shaper.UnitsPerEm()} * kSubunits;
  const FontExtents extents = shaper.HorizontalExtents();
  const std::int64_t width = LineAdvance(font, shaper.HorizontalAdvance(g.index));
  out.xAdvance = 0;
  out.yAdvance = scale.ToGlyphUnits(-em);
  out.xOffset = scale.MidpointToGlyphUnits(-width, 0);
  out.yOffset = scale.MidpointToGlyphUnits(-em, -(std::int64_t{extents.ascender} + extents.descender) * kSubunits);
}

// A glyph of a horizontal line turned a quarter clockwise into the column:
// the line's advance runs down the column, its middle between ascender and
// descender lies on the axis, and the glyph, turned about its foot, stands
// above its origin.
void SetSideways(const FontGlyph& g, const FontFace& font, FaceShaper& shaper, const CellScale& scale,
                 ShapedGlyph& out) {
  const FontExtents extents = shaper.HorizontalExtents();
  const std::int64_t middle2 = (std::int64_t{extents.ascender} + extents.descender) * kSubunits;  // twice the middle
  const std::int64_t foot = SidewaysFoot(font, shaper, g.index);
  out.xAdvance = scale.ToGlyphUnits(std::int64_t{g.yAdvance} * kSubunits);
  out.yAdvance = scale.ToGlyphUnits(-LineAdvance(font, g.xAdvance));
  out.xOffset = scale.MidpointToGlyphUnits(2 * std::int64_t{g.yOffset} * kSubunits, -middle2);
  out.yOffset = scale.ToGlyphUnits(-std::int64_t{g.xOffset} * kSubunits - foot);
  out.sideways = true;
}

}  // namespace

double GlyphCanvas::EmSize() {
  Face& chosen = OpenFace();
  return chosen.scale.ToGlyphUnits(chosen.font->UnitsPerEm() * kSubunits);
}

void GlyphCanvas::Shape(std::u32string_view text, TextDirection direction, bool kerning,
                        std::vector<ShapedGlyph>& glyphs) {
  // Stretches of the characters one face draws; a combining character stays
  // with the face of the character before it when that face has it.
  std::size_t start = 0;
  Face* current = nullptr;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Face* face = nullptr;
    if (current != nullptr && FaceShaper::CombinesWithPrevious(text[i]) && current->font->GlyphIndex(text[i]) != 0) {
      face = current;
    } else {
      face = &FaceFor(text[i], font_.fallback);
    }
    if (face != current && current != nullptr) {
      ShapeWith(*current, text.substr(start, i - start), start, direction, kerning, glyphs);
      start = i;
    }
    current = face;
  }
  if (current != nullptr) ShapeWith(*current, text.substr(start), start, direction, kerning, glyphs);
}

void GlyphCanvas::ShapeWith(Face& face, std::u32string_view text, std::size_t start, TextDirection direction,
                            bool kerning, std::vector<ShapedGlyph>& glyphs) {
  FaceShaper& shaper = face.Shaper();
  if (!shaper.CanShape()) {
    throw FontError(Format(Tr("フォント「{1}」({2}) は OpenType でも TrueType でもないため、カーニングや縦書きには"
                              "使えません。別のフォントを選んでください。"),
                           {face.location.family, face.location.file.string()}));
  }
  const bool upright = direction == TextDirection::kVerticalUpright;
  std::vector<FontGlyph> shaped;
  shaper.Shape(text, upright, kerning, shaped);
  for (const FontGlyph& g : shaped) {
    ShapedGlyph out;
    out.character = start + g.cluster;
    out.code = text[g.cluster];
    out.font = face.number;
    out.index = g.index;
    if (direction == TextDirection::kHorizontal) {
      SetHorizontal(g, *face.font, face.scale, out);
    } else if (direction == TextDirection::kVerticalSideways) {
      SetSideways(g, *face.font, shaper, face.scale, out);
    } else if (shaper.HasVerticalMetrics()) {
      SetUpright(g, face.scale, out);
    } else {
      SetUprightOnEm(g, *face.font, shaper, face.scale, out);
    }
    glyphs.push_back(out);
  }
}

void GlyphCanvas::LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) {
  Face& face = FaceNumbered(shaped.font);
  std::optional<std::int64_t> foot;
  if (shaped.sideways) foot = SidewaysFoot(*face.font, face.Shaper(), shaped.index);
  LoadFrom(face, shaped.index, shaped.code, glyph, foot);
  NoteOrigin(face, shaped.index, glyph);
}

}  // namespace hollowtype
