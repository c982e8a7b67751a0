/*
 * Works out a text style's font from the first source that can name one: the typeface and packed
 * flags held in the style itself, else the outline font file it refers to, looked up through the
 * caller's reader. With neither, the defaults stand.
 */
#include "drawing/text_style_font.h"

#include "drawing/dxf_values.h"

namespace hollowtype {
namespace {

constexpr long long kItalicFlag = 0x01000000;
constexpr long long kBoldFlag = 0x02000000;

}  // namespace

bool IsOutlineFontFile(const std::string& file) {
  const std::string upper = AsciiUpper(file);
  for (const char* extension : {".TTF", ".TTC", ".OTF"}) {
    const std::string_view e(extension);
    // The strict size comparison keeps a bare ".ttf" with nothing before it from counting.
    if (upper.size() > e.size() && upper.compare(upper.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

TextStyleFont ReadTextStyleFont(const TextStyleEntry& style, const FontFileReader& readFontFile) {
  TextStyleFont font;
  if (style.hasTypeface && !style.typeface.empty()) {
    font.typeface = style.typeface;
    font.italic = (style.fontFlags & kItalicFlag) != 0;
    font.bold = (style.fontFlags & kBoldFlag) != 0;
    // Flags of 0x02008022 give bold, character set 0x80 (128) and pitch and family 0x22 (34).
    font.charset = static_cast<int>((style.fontFlags >> 8) & 0xFF);
    font.pitchAndFamily = static_cast<int>(style.fontFlags & 0xFF);
    return font;
  }
  if (!IsOutlineFontFile(style.fontFile) || !readFontFile) return font;
  if (const std::optional<TextStyleFont> file = readFontFile(style.fontFile)) {
    font.typeface = file->typeface;
    font.bold = file->bold;
    font.italic = file->italic;
  }
  return font;
}

}  // namespace hollowtype
