#include "fonts/glyph_canvas.h"

#include <stdexcept>
#include <utility>

#include "fonts/canvas_faces.h"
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
  if (!face_) face_ = std::make_unique<Face>(LookupFace(font_), 0);
  return *face_;
}

void GlyphCanvas::LoadGlyph(std::uint32_t code, GlyphRecord& glyph) { Load(code, glyph, font_.fallback); }

void GlyphCanvas::LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) { Load(code, glyph, false); }

// The chosen face when it has the character. Otherwise a fallback face, when
// one may stand in: only for a face with outlines and a character map (a face
// without a map keeps its default glyph for everything, a face of bitmaps
// draws nothing) and for a character some font may mean. Otherwise the
// chosen face, whose default glyph draws it.
GlyphCanvas::Face& GlyphCanvas::FaceFor(char32_t code, bool mayFallBack) {
  Face& chosen = OpenFace();
  if (chosen.font->GlyphIndex(code) == 0 && mayFallBack && chosen.font->HasOutlines() &&
      chosen.font->HasCharacterMap() && MayComeFromAnotherFont(code)) {
    if (Face* fallback = FallbackFaceFor(code)) return *fallback;
  }
  return chosen;
}

// The face a shaped glyph names; the fallback faces stay open as long as the
// font is not changed.
GlyphCanvas::Face& GlyphCanvas::FaceNumbered(std::uint16_t number) {
  if (number == 0) return OpenFace();
  if (!fallbacks_ || number > fallbacks_->faces.size()) {
    throw std::logic_error("a shaped glyph of a font no longer set on the glyph canvas");
  }
  return *fallbacks_->faces[number - 1u];
}

void GlyphCanvas::Load(std::uint32_t code, GlyphRecord& glyph, bool mayFallBack) {
  Face& face = FaceFor(code, mayFallBack);
  const std::uint32_t index = face.font->GlyphIndex(code);
  LoadFrom(face, index, code, glyph);
  NoteOrigin(face, index, glyph);
}

void GlyphCanvas::NoteOrigin(const Face& face, std::uint32_t index, GlyphRecord& glyph) const {
  if (&face == face_.get()) {
    glyph.origin = index != 0 ? GlyphOrigin::kChosenFont : GlyphOrigin::kDefaultGlyph;
    glyph.fallbackFamily = {};
  } else {
    glyph.origin = GlyphOrigin::kFallbackFont;
    glyph.fallbackFamily = face.location.family;
  }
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

void GlyphCanvas::LoadFrom(Face& face, std::uint32_t index, char32_t code, GlyphRecord& glyph,
                           std::optional<std::int64_t> sidewaysFoot) {
  switch (face.font->LoadGlyph(index, face.shape)) {
    case GlyphLoad::kLoaded:
      if (sidewaysFoot) TurnQuarterClockwise(face.shape, *sidewaysFoot);
      glyph.hasOutline = true;
      glyph.advance = face.scale.ToPixels(face.shape.advance);
      face.curves.Make(face.shape, face.scale, glyph.contours);
      return;
    case GlyphLoad::kNoOutlineForm:
      glyph.hasOutline = false;
      glyph.advance = 0;
      glyph.contours.clear();
      return;
    case GlyphLoad::kUnreadable:
      throw GlyphLoadError(code, face.location.family, face.location.file,
                           &face == face_.get() ? std::string_view{} : std::string_view{face_->location.family});
  }
}

}  // namespace hollowtype
