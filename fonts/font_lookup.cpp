#include "fonts/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "text/messages.h"

namespace hollowtype {
namespace {

// The Japanese Windows faces the program asks for by default and the free,
// metric-compatible IPA faces Debian ships for them (fonts-ipafont-mincho,
// fonts-ipafont-gothic). The English names of the same faces map alike.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSubstitutes{{
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS PMincho", "IPAPMincho"},
    {"MS Mincho", "IPAMincho"},
    {"MS PGothic", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},
}};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Utf8(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

PatternPtr RequestPattern(const CanvasFont& font) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw FontError(Tr("フォントを探すためのメモリが足りません。"));
  const std::string family = SubstituteFaceName(font.faceName);
  if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

// The request completed as fontconfig completes every pattern before
// matching: its configuration's rules, then the defaults.
void Substitute(FcConfig* config, FcPattern* request) {
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
}

PatternPtr BestMatch(FcPattern* request) {
  FcConfig* config = FcConfigGetCurrent();
  Substitute(config, request);
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, request, &result));
  if (!match || result != FcResultMatch)
    throw FontError(Tr("使えるフォントが見つかりません。フォントをインストールしてください。"));
  return match;
}

std::string StringOf(FcPattern* match, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(match, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

FaceSynthesis SynthesisOf(FcPattern* match) {
  FaceSynthesis synthesis;
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) synthesis.embolden = embolden;
  FcMatrix* m = nullptr;
  if (FcPatternGetMatrix(match, FC_MATRIX, 0, &m) == FcResultMatch && m) {
    synthesis.matrix = StyleMatrix{m->xx, m->xy, m->yx, m->yy};
  }
  return synthesis;
}

FaceLocation LocationOf(FcPattern* match) {
  FaceLocation location;
  location.file = StringOf(match, FC_FILE);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
  location.family = StringOf(match, FC_FAMILY);
  location.synthesis = SynthesisOf(match);
  return location;
}

// Whether the font's character set has `code` and the font has outlines
// (a font of bitmaps, such as a colour emoji font, draws nothing here).
bool HasOutlineFor(FcPattern* font, char32_t code) {
  FcBool outline = FcFalse;
  if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return false;
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch && characters &&
         FcCharSetHasChar(characters, code);
}

}  // namespace

bool SameFamilyName(std::string_view a, std::string_view b) {
  std::string first(a), second(b);
  std::erase(first, ' ');
  std::erase(second, ' ');
  return FcStrCmpIgnoreCase(Utf8(first), Utf8(second)) == 0;
}

std::string SubstituteFaceName(std::string_view faceName) {
  for (const auto& [windowsName, freeName] : kSubstitutes) {
    if (SameFamilyName(faceName, windowsName)) return std::string(freeName);
  }
  return std::string(faceName);
}

std::vector<std::string> AliasedFamilies(std::string_view faceName) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw FontError(Tr("フォントを探すためのメモリが足りません。"));
  FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(std::string(faceName)));
  FcConfigSubstitute(FcConfigGetCurrent(), pattern.get(), FcMatchPattern);
  std::vector<std::string> families;
  FcValue value;
  FcValueBinding binding = FcValueBindingWeak;
  // The first value is the name asked for; its aliases follow it bound as
  // strongly, the defaults for any name weakly.
  for (int i = 1; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding == FcValueBindingWeak || value.type != FcTypeString) break;
    families.emplace_back(reinterpret_cast<const char*>(value.u.s));
  }
  return families;
}

void AddApplicationFontDirectory(const std::filesystem::path& directory) {
  // fontconfig accepts a directory that does not exist (and adds nothing).
  std::error_code error;
  FcConfig* config = FcConfigGetCurrent();
  if (!std::filesystem::is_directory(directory, error) || !config ||
      !FcConfigAppFontAddDir(config, Utf8(directory.string()))) {
    throw FontError(Format(Tr("フォントのフォルダー「{1}」を登録できません。"), {directory.string()}));
  }
}

FaceLocation LookupFace(const CanvasFont& font) {
  const PatternPtr request = RequestPattern(font);
  const PatternPtr match = BestMatch(request.get());
  FaceLocation location = LocationOf(match.get());
  if (location.file.empty())
    throw FontError(Tr("選んだフォントのファイルが見つかりません。別のフォントを選んでください。"));
  return location;
}

struct FallbackFonts::Sorted {
  ConfigPtr config;
  PatternPtr request;
  FontSetPtr fonts;  // null when fontconfig has none
};

FallbackFonts::FallbackFonts(const CanvasFont& font) : sorted_(std::make_unique<Sorted>()) {
  sorted_->config.reset(FcConfigReference(nullptr));
  if (!sorted_->config) throw FontError(Tr("フォントの設定 (fontconfig) を読み込めません。"));
  sorted_->request = RequestPattern(font);
  Substitute(sorted_->config.get(), sorted_->request.get());
  FcResult result = FcResultNoMatch;
  sorted_->fonts.reset(FcFontSort(sorted_->config.get(), sorted_->request.get(), FcFalse, nullptr, &result));
}

FallbackFonts::~FallbackFonts() = default;

std::optional<FaceLocation> FallbackFonts::FirstWith(char32_t code,
                                                     const std::function<bool(const FaceLocation&)>& accept) const {
  if (!sorted_->fonts) return std::nullopt;
  for (int i = 0; i < sorted_->fonts->nfont; ++i) {
    FcPattern* font = sorted_->fonts->fonts[i];
    if (!HasOutlineFor(font, code)) continue;
    const PatternPtr prepared(FcFontRenderPrepare(sorted_->config.get(), sorted_->request.get(), font));
    if (!prepared) throw FontError(Tr("フォントを探すためのメモリが足りません。"));
    const FaceLocation location = LocationOf(prepared.get());
    if (!location.file.empty() && accept(location)) return location;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> WindowsFaceSubstitutes() {
  return {kSubstitutes.begin(), kSubstitutes.end()};
}

}  // namespace hollowtype
