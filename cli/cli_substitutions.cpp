#include "cli/cli_substitutions.h"

#include <cstdio>

#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

constexpr std::uint32_t kReferenceCode = 65;  // "A"

void AddOnce(std::u32string& characters, char32_t code) {
  if (characters.find(code) == std::u32string::npos) characters += code;
}

// At most this many characters are named in one warning; the rest are
// counted, so that a long text in the wrong font still warns in a line.
constexpr std::size_t kListedAtMost = 20;

// Characters that show nothing on a terminal: blanks, control characters,
// and the invisible format characters (joiners, marks, tags).
bool ShowsNothing(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE007F);
}

std::string Shown(char32_t c) {
  if (ShowsNothing(c)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
  }
  return CodePointToUtf8(c);
}

// The characters as they read, those that show nothing by their code; past
// kListedAtMost, how many more there are.
std::string Listed(const std::u32string& characters) {
  std::string listed;
  for (std::size_t i = 0; i < characters.size() && i < kListedAtMost; ++i) listed += Shown(characters[i]);
  if (characters.size() <= kListedAtMost) return listed;
  return Format(Tr("{1}… ほか {2} 文字"), {listed, std::to_string(characters.size() - kListedAtMost)});
}

}  // namespace

void SubstitutionWatch::LoadGlyph(std::uint32_t code, GlyphRecord& glyph) {
  canvas_.LoadGlyph(code, glyph);
  Note(code, glyph);
}

void SubstitutionWatch::LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) {
  canvas_.LoadShapedGlyph(shaped, glyph);
  Note(shaped.code, glyph);
}

void SubstitutionWatch::LoadChosenFontGlyph(std::uint32_t code, GlyphRecord& glyph) {
  canvas_.LoadChosenFontGlyph(code, glyph);
  if (code == kReferenceCode && glyph.origin == GlyphOrigin::kDefaultGlyph) referenceSubstituted_ = true;
}

void SubstitutionWatch::Note(std::uint32_t code, const GlyphRecord& glyph) {
  if (glyph.origin == GlyphOrigin::kFallbackFont) AddOnce(fromFallback_[std::string(glyph.fallbackFamily)], code);
  if (glyph.origin == GlyphOrigin::kDefaultGlyph) AddOnce(asDefaultGlyph_, code);
}

std::vector<std::string> SubstitutionWatch::Warnings() {
  std::vector<std::string> warnings;
  const std::string family = canvas_.ResolvedFamily();
  if (!canvas_.HasCharacterMap()) {
    warnings.push_back(
        Format(Tr("フォント「{1}」には使える文字の対応表がないため、どの文字もフォントの既定のグリフで描きました。"),
               {family}));
    return warnings;
  }
  if (referenceSubstituted_) {
    warnings.push_back(Format(
        Tr("フォント「{1}」には「A」がないため、文字高さはフォントの既定のグリフの高さを基準にしました。"), {family}));
  }
  for (const auto& [fallback, characters] : fromFallback_) {
    warnings.push_back(Format(Tr("フォント「{1}」にない文字「{2}」をフォント「{3}」で描きました。"),
                              {family, Listed(characters), fallback}));
  }
  if (!asDefaultGlyph_.empty()) {
    warnings.push_back(Format(Tr("文字「{1}」はフォント「{2}」にないため、フォントの既定のグリフで描きました。"),
                              {Listed(asDefaultGlyph_), family}));
  }
  return warnings;
}

}  // namespace hollowtype
