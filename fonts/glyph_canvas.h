#pragma once

#include <compare>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "outline/glyph_source.h"
#include "text/program_error.h"

namespace hollowtype {

// A font could not be found or read.
class FontError : public ProgramError {
 public:
  explicit FontError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}

 protected:
  FontError(ErrorKind kind, const std::string& message) : ProgramError(kind, message) {}
};

// The glyph a font has for a character could not be read: the font file is
// damaged. Drawing nothing in its place would lose the letter silently, so
// the run fails with this error, naming the character and the font.
class GlyphLoadError : public FontError {
 public:
  // `standsInFor` is the chosen family when the font is a fallback font,
  // empty when it is the chosen font itself.
  GlyphLoadError(char32_t code, std::string family, std::filesystem::path file, std::string_view standsInFor = {});

  char32_t Code() const { return code_; }
  const std::string& Family() const { return family_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  char32_t code_;
  std::string family_;
  std::filesystem::path file_;
};

// Face name (UTF-8, as the user chose it) and style of the glyph canvas font.
struct CanvasFont {
  std::string faceName;
  bool bold = false;
  bool italic = false;
  // Characters the face lacks are drawn from a font that has them, as the
  // window's preview shows them; off, they get the face's default glyph.
  bool fallback = true;

  // Fonts are the same when all of the above are: the order lets them key maps.
  auto operator<=>(const CanvasFont&) const = default;
  bool operator==(const CanvasFont&) const = default;
};

// The glyph canvas: a font with a cell height of 200 pixels whose outlines and
// advance widths the glyph engine reads. Built on FreeType and fontconfig; the
// face is looked up when the font is set and opened on first use. Each glyph
// is loaded once for both its advance width and its outline.
//
// A character the face has no glyph for is drawn, when fallback is on, from
// the font fontconfig prefers for it (see FallbackFonts), scaled to the same
// 200-pixel cell by that font's own cell span and with its own advance width.
// The fallback fonts are looked up only when the first such character comes,
// and each is opened once. Control characters and unassigned code points,
// faces without a character map and faces of bitmaps get no fallback.
class GlyphCanvas final : public GlyphSource {
 public:
  GlyphCanvas();
  explicit GlyphCanvas(const CanvasFont& font);
  ~GlyphCanvas() override;
  GlyphCanvas(const GlyphCanvas&) = delete;
  GlyphCanvas& operator=(const GlyphCanvas&) = delete;

  void SetFont(const CanvasFont& font);
  const CanvasFont& Font() const;
  // The file fontconfig resolved the face to (opens the face if needed).
  std::filesystem::path ResolvedFile();
  // The family of that face.
  std::string ResolvedFamily();

  // Throw GlyphLoadError when the font's glyph cannot be read, FontError when
  // a font cannot be found or opened.
  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override;
  void LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) override;

  // Shaping with HarfBuzz on the faces the glyphs come from: each stretch of
  // characters with the face that draws them (a fallback face for those the
  // chosen one lacks). A column's upright glyphs take the face's vertical
  // forms and vertical metrics; a face without vertical metrics gives each
  // glyph an em, centred on the column. Sideways glyphs are set as a line
  // whose middle (between ascender and descender) lies on the column's axis,
  // each turned a quarter clockwise about the foot of its advance, so that it
  // stands above its origin as an upright glyph does. Throws FontError for a
  // face HarfBuzz cannot read (a font that is not OpenType or TrueType).
  void Shape(std::u32string_view text, TextDirection direction, bool kerning,
             std::vector<ShapedGlyph>& glyphs) override;
  void LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) override;
  double EmSize() override;

  // False when the face has no character map: every character then gets its
  // default glyph (opens the face if needed).
  bool HasCharacterMap();

 private:
  struct Face;
  struct Fallbacks;
  Face& OpenFace();
  Face* FallbackFaceFor(char32_t code);
  // The face that draws `code`: the chosen one, or with `mayFallBack` a
  // fallback face when the chosen one lacks it and one may stand in.
  Face& FaceFor(char32_t code, bool mayFallBack);
  Face& FaceNumbered(std::uint16_t number);
  void Load(std::uint32_t code, GlyphRecord& glyph, bool mayFallBack);
  // Loads glyph `index` of `face`; with `sidewaysFoot`, turned a quarter
  // clockwise about it (1/64 font units).
  void LoadFrom(Face& face, std::uint32_t index, char32_t code, GlyphRecord& glyph,
                std::optional<std::int64_t> sidewaysFoot = std::nullopt);
  void NoteOrigin(const Face& face, std::uint32_t index, GlyphRecord& glyph) const;
  void ShapeWith(Face& face, std::u32string_view text, std::size_t start, TextDirection direction, bool kerning,
                 std::vector<ShapedGlyph>& glyphs);

  CanvasFont font_;
  std::unique_ptr<Face> face_;
  std::unique_ptr<Fallbacks> fallbacks_;
};

// Makes the fonts in `directory` available to fontconfig for this process (the
// test fonts, for instance).
void AddApplicationFontDirectory(const std::filesystem::path& directory);

// The free, metric-compatible face that stands in for a Windows face name
// ("ＭＳ Ｐ明朝" -> "IPAPMincho", ...); other names are returned unchanged.
std::string SubstituteFaceName(std::string_view faceName);

}  // namespace hollowtype
