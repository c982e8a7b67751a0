#pragma once

#include <map>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_objects.h"
#include "drawing/text_style_font.h"

namespace hollowtype {

// The font of the style a TEXT names, as far as the drawing tells it.
struct StyleFont {
  std::string styleName;    // as the STYLE table has it, or as the TEXT names a style the table lacks
  bool styleFound = false;  // the STYLE table has it
  std::string fontFile;     // group 3 of the style ("romans.shx", "ipaexg.ttf", "")
  TextStyleFont font;       // typeface "" when the style has no TrueType font here
};

// The fonts of a drawing's text styles, each read once. A TEXT names its
// style as it was typed; the drawing's names are compared as CAD programs
// compare them (SameStyleName).
class StyleFonts {
 public:
  StyleFonts(const Drawing& drawing, FontFileReader readFontFile);

  const StyleFont& For(const std::string& styleName);

 private:
  const TextStyleEntry* FindStyle(const std::string& name) const;

  std::vector<TextStyleEntry> styles_;
  FontFileReader readFontFile_;
  std::map<std::string, StyleFont> fonts_;
};

// Why a style gives no TrueType font, in a few words for messages: the SHX
// file it names, no font at all, a font file not found, no such style.
std::string WhyNoTrueTypeFont(const StyleFont& style);

}  // namespace hollowtype
