#include "convert/style_fonts.h"

#include "drawing/dxf_values.h"
#include "text/messages.h"
#include "textentity/style_names.h"

namespace hollowtype {

StyleFonts::StyleFonts(const Drawing& drawing, FontFileReader readFontFile)
    : styles_(TextStyles(drawing)), readFontFile_(std::move(readFontFile)) {}

const TextStyleEntry* StyleFonts::FindStyle(const std::string& name) const {
  for (const TextStyleEntry& style : styles_) {
    if (SameStyleName(style.name, name)) return &style;
  }
  return nullptr;
}

const StyleFont& StyleFonts::For(const std::string& styleName) {
  const auto known = fonts_.find(styleName);
  if (known != fonts_.end()) return known->second;
  StyleFont found;
  found.styleName = styleName;
  if (const TextStyleEntry* style = FindStyle(styleName)) {
    found.styleName = style->name;  // as the table has it, however the TEXT writes it
    found.styleFound = true;
    found.fontFile = style->fontFile;
    found.font = ReadTextStyleFont(*style, readFontFile_);
  }
  return fonts_.emplace(styleName, std::move(found)).first->second;
}

std::string WhyNoTrueTypeFont(const StyleFont& style) {
  if (!style.styleFound) return Tr("文字スタイルが図面にありません");
  if (style.fontFile.empty()) return Tr("フォントの指定がありません");
  // A TrueType or OpenType file that this machine does not have, or an SHX font.
  if (IsOutlineFontFile(style.fontFile)) return Format(Tr("{1} が見つかりません"), {style.fontFile});
  return style.fontFile;
}

}  // namespace hollowtype
