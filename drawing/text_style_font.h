#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing_objects.h"
#include "fonts/font_file_family.h"

namespace hollowtype {

// The font of a text style as CAD programs report it.
struct TextStyleFont {
  std::string typeface;  // "" for an SHX font or none
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
};

// Finds the face of a font file named in a style: its family, bold, italic.
using FontFileReader = std::function<std::optional<FontFileFace>(const std::string& fontFile)>;

// The typeface of a style: from the ACAD extended data (1000 typeface, 1071
// flags: italic 0x01000000, bold 0x02000000, character set in bits 8–15,
// pitch and family in bits 0–7) where the style has it, else the family of
// the TrueType/OpenType file it names (.ttf, .ttc, .otf) as `readFontFile`
// finds it; an SHX font, no font or a file not found give an empty typeface.
// Whether a style's font file is a TrueType or OpenType font (.ttf, .ttc,
// .otf); any other file is a font of the CAD program's own (SHX).
bool IsOutlineFontFile(const std::string& file);

TextStyleFont ReadTextStyleFont(const TextStyleEntry& style, const FontFileReader& readFontFile);

// The reader of font files on this machine: a file name without folder is
// looked for in `drawingFolder`, then among the fonts fontconfig knows.
FontFileReader SystemFontFileReader(const std::filesystem::path& drawingFolder);

}  // namespace hollowtype
