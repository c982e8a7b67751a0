#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing_objects.h"

namespace hollowtype {

// The font of a text style as CAD programs report it.
struct TextStyleFont {
  std::string typeface;  // "" for an SHX font or none
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
};

// Finds the font of a TrueType or OpenType file named in a style, as the
// fonts of this machine tell it: its family as the typeface, bold, italic
// (fonts/ finds the files: FontFileOfStyle). nullopt when there is no such
// file here.
using FontFileReader = std::function<std::optional<TextStyleFont>(const std::string& fontFile)>;

// Whether a style's font file is a TrueType or OpenType font (.ttf, .ttc,
// .otf); any other file is a font of the CAD program's own (SHX).
bool IsOutlineFontFile(const std::string& file);

// The typeface of a style: from the ACAD extended data (the typeface, and
// the flags: italic 0x01000000, bold 0x02000000, character set in bits 8–15,
// pitch and family in bits 0–7) where the style has it, else the family of
// the TrueType/OpenType file it names (.ttf, .ttc, .otf) as `readFontFile`
// finds it; an SHX font, no font or a file not found give an empty typeface.
TextStyleFont ReadTextStyleFont(const TextStyleEntry& style, const FontFileReader& readFontFile);

// The reader of font files that `find(fontFile, drawingFolder)` finds, as a
// face with a family, bold and italic (fonts/: FontFileOfStyle).
template <typename Find>
FontFileReader FontFilesFoundBy(Find find, std::filesystem::path drawingFolder) {
  return [find, drawingFolder](const std::string& fontFile) -> std::optional<TextStyleFont> {
    const auto face = find(fontFile, drawingFolder);
    if (!face) return std::nullopt;
    return TextStyleFont{face->family, face->bold, face->italic};
  };
}

}  // namespace hollowtype
