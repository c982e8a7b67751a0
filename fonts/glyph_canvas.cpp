#include "fonts/glyph_canvas.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/cell_scale.h"
#include "fonts/font_face.h"
#include "fonts/font_lookup.h"
#include "fonts/native_outline_encoder.h"
#include "fonts/unicode_character.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

std::string GlyphLoadMessage(char32_t code, const std::string& family, const std::filesystem::path& file,
                             std::string_view standsInFor) {
  if (standsInFor.empty()) {
    return Format(
        Tr("フォント「{1}」({2}) の文字{3}の輪郭を読み込めません。フォントファイルが壊れている可能性があります。"
           "別のフォントを選んでください。"),
        {family, file.string(), CharacterForMessage(code)});
  }
  return Format(Tr("「{1}」にない文字{2}の代わりに使うフォント「{3}」({4}) から、その輪郭を読み込めません。"
                   "フォントファイルが壊れている可能性があります。別のフォントを選ぶか、代わりのフォントを使わずに作成"
                   "してください。"),
                {std::string(standsInFor), CharacterForMessage(code), family, file.string()});
}

}  // namespace

GlyphLoadError::GlyphLoadError(char32_t code, std::string family, std::filesystem::path file,
                               std::string_view standsInFor)
    : FontError(GlyphLoadMessage(code, family, file, standsInFor)),
      code_(code),
      family_(std::move(family)),
      file_(std::move(file)) {}

// An opened face with its cell scale, and the shape its glyphs are read into.
struct GlyphCanvas::Face {
  FaceLocation location;
  std::unique_ptr<FontFace> font;
  CellScale scale;
  GlyphShape shape;

  explicit Face(FaceLocation where)
      : location(std::move(where)),
        font(FontFace::Open(location.file, location.index, location.synthesis)),
        scale(font->CellSpan()) {}

  bool IsAt(const FaceLocation& where) const { return location.file == where.file && location.index == where.index; }
};

// The fonts that stand in for the characters the chosen face lacks: the
// sorted candidates, the faces opened from them (each once, kept for the
// canvas font's life, as a run may draw many characters from one of them),
// and the face found for each character asked so far (null: none has it).
struct GlyphCanvas::Fallbacks {
  FallbackFonts candidates;
  std::vector<std::unique_ptr<Face>> faces;
  std::unordered_map<char32_t, Face*> faceFor;

  explicit Fallbacks(const CanvasFont& font) : candidates(font) {}

  Face& Open(const FaceLocation& where) {
    for (const auto& face : faces) {
      if (face->IsAt(where)) return *face;
    }
    faces.push_back(std::make_unique<Face>(where));
    return *faces.back();
  }
};

GlyphCanvas::GlyphCanvas() = default;

GlyphCanvas::GlyphCanvas(const CanvasFont& font) : font_(font) {}

GlyphCanvas::~GlyphCanvas() = default;

void GlyphCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  fallbacks_.reset();
  face_.reset();
}

const CanvasFont& GlyphCanvas::Font() const { return font_; }

std::filesystem::path GlyphCanvas::ResolvedFile() { return OpenFace().location.file; }

std::string GlyphCanvas::ResolvedFamily() { return OpenFace().location.family; }

bool GlyphCanvas::HasCharacterMap() { return OpenFace().font->HasCharacterMap(); }

GlyphCanvas::Face& GlyphCanvas::OpenFace() {
  if (!face_) face_ = std::make_unique<Face>(LookupFace(font_));
  return *face_;
}

void GlyphCanvas::LoadGlyph(std::uint32_t code, GlyphRecord& glyph) { Load(code, glyph, font_.fallback); }

void GlyphCanvas::LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) { Load(code, glyph, false); }

// The chosen face's glyph when it has one. Otherwise a fallback face's, when
// one may stand in: only for a face with outlines and a character map (a face
// without a map keeps its default glyph for everything, a face of bitmaps
// draws nothing) and for a character some font may mean. Otherwise the
// chosen face's default glyph.
void GlyphCanvas::Load(std::uint32_t code, GlyphRecord& glyph, bool mayFallBack) {
  Face& chosen = OpenFace();
  const std::uint32_t index = chosen.font->GlyphIndex(code);
  if (index == 0 && mayFallBack && chosen.font->HasOutlines() && chosen.font->HasCharacterMap() &&
      MayComeFromAnotherFont(code)) {
    if (Face* fallback = FallbackFaceFor(code)) {
      LoadFrom(*fallback, fallback->font->GlyphIndex(code), code, glyph);
      glyph.origin = GlyphOrigin::kFallbackFont;
      glyph.fallbackFamily = fallback->location.family;
      return;
    }
  }
  LoadFrom(chosen, index, code, glyph);
  glyph.origin = index != 0 ? GlyphOrigin::kChosenFont : GlyphOrigin::kDefaultGlyph;
  glyph.fallbackFamily = {};
}

GlyphCanvas::Face* GlyphCanvas::FallbackFaceFor(char32_t code) {
  if (!fallbacks_) fallbacks_ = std::make_unique<Fallbacks>(font_);
  const auto known = fallbacks_->faceFor.find(code);
  if (known != fallbacks_->faceFor.end()) return known->second;

  Face* found = nullptr;
  fallbacks_->candidates.FirstWith(code, [&](const FaceLocation& where) {
    if (face_->IsAt(where)) return false;  // the chosen face, whose map lacks the code
    Face& face = fallbacks_->Open(where);
    if (!face.font->HasOutlines() || face.font->GlyphIndex(code) == 0) return false;
    found = &face;
    return true;
  });
  fallbacks_->faceFor.emplace(code, found);
  return found;
}

void GlyphCanvas::LoadFrom(Face& face, std::uint32_t index, char32_t code, GlyphRecord& glyph) {
  switch (face.font->LoadGlyph(index, face.shape)) {
    case GlyphLoad::kLoaded:
      glyph.hasOutline = true;
      glyph.advance = face.scale.ToPixels(face.shape.advance);
      glyph.outline = EncodeNativeOutline(face.shape, face.scale);
      return;
    case GlyphLoad::kNoOutlineForm:
      glyph.hasOutline = false;
      glyph.advance = 0;
      glyph.outline.clear();
      return;
    case GlyphLoad::kUnreadable:
      throw GlyphLoadError(code, face.location.family, face.location.file,
                           &face == face_.get() ? std::string_view{} : std::string_view{face_->location.family});
  }
}

}  // namespace hollowtype
