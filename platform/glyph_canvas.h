#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "outline/glyph_source.h"

namespace hollowtype {

// A font could not be found or read.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Face name (UTF-8, as the user chose it) and style of the glyph canvas font.
struct CanvasFont {
  std::string faceName;
  bool bold = false;
  bool italic = false;
};

// The glyph canvas: a font with a cell height of 200 pixels whose outlines and
// advance widths the glyph engine reads. Built on FreeType and fontconfig; the
// face is looked up when the font is set and opened on first use. Each glyph
// is loaded once for both its advance width and its outline.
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

  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override;

 private:
  struct Face;
  Face& OpenFace();
  CanvasFont font_;
  std::unique_ptr<Face> face_;
};

// Makes the fonts in `directory` available to fontconfig for this process (the
// test fonts, for instance).
void AddApplicationFontDirectory(const std::filesystem::path& directory);

// The free, metric-compatible face that stands in for a Windows face name
// ("ＭＳ Ｐ明朝" -> "IPAPMincho", ...); other names are returned unchanged.
std::string SubstituteFaceName(std::string_view faceName);

}  // namespace hollowtype
