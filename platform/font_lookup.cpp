/*
 * Turns a canvas font into a font file and face index by asking fontconfig. LookupFace builds a
 * request from the substituted face name and the style, has it completed and matched, then copies
 * file, index, family and synthesis out of the match. Smart pointers own both patterns and free
 * them when LookupFace returns or throws. AddApplicationFontDirectory changes the current
 * configuration these matches use, so it must run before a lookup that needs its fonts.
 */
#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <system_error>
#include <utility>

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

const FcChar8* Utf8(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

PatternPtr RequestPattern(const CanvasFont& font) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw FontError("フォントを探すためのメモリが足りません。");
  const std::string family = SubstituteFaceName(font.faceName);
  // An empty face name adds no family, which leaves the choice to weight, slant and fontconfig's
  // defaults.
  if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

PatternPtr BestMatch(FcPattern* request) {
  FcConfig* config = FcConfigGetCurrent();
  // Both substitutions must precede FcFontMatch: the first applies the configuration's rules, such
  // as family aliases, and the second fills in properties still unset.
  FcConfigSubstitute(config, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, request, &result));
  if (!match || result != FcResultMatch) throw FontError("使えるフォントが見つかりません。フォントをインストールしてください。");
  return match;
}

std::string StringOf(FcPattern* match, const char* object) {
  FcChar8* value = nullptr;
  // The string found belongs to the pattern, so it is copied; a missing property gives an empty
  // string.
  if (FcPatternGetString(match, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

FaceSynthesis SynthesisOf(FcPattern* match) {
  FaceSynthesis synthesis;
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) synthesis.embolden = embolden;
  FcMatrix* m = nullptr;
  // The matrix also belongs to the pattern, so its four numbers are copied. Without one, the
  // default of FaceSynthesis stays.
  if (FcPatternGetMatrix(match, FC_MATRIX, 0, &m) == FcResultMatch && m) {
    synthesis.matrix = StyleMatrix{m->xx, m->xy, m->yx, m->yy};
  }
  return synthesis;
}

}  // namespace

std::string SubstituteFaceName(std::string_view faceName) {
  for (const auto& [windowsName, freeName] : kSubstitutes) {
    // The comparison is exact: "MS Gothic" gives "IPAGothic", but "ms gothic" passes through
    // unchanged.
    if (faceName == windowsName) return std::string(freeName);
  }
  return std::string(faceName);
}

void AddApplicationFontDirectory(const std::filesystem::path& directory) {
  // fontconfig accepts a directory that does not exist (and adds nothing).
  std::error_code error;
  FcConfig* config = FcConfigGetCurrent();
  // With an error_code the check returns false instead of throwing, so a missing folder ends in
  // FontError too.
  if (!std::filesystem::is_directory(directory, error) || !config ||
      !FcConfigAppFontAddDir(config, Utf8(directory.string()))) {
    throw FontError("フォントのフォルダー「" + directory.string() + "」を登録できません。");
  }
}

FaceLocation LookupFace(const CanvasFont& font) {
  const PatternPtr request = RequestPattern(font);
  const PatternPtr match = BestMatch(request.get());
  FaceLocation location;
  location.file = StringOf(match.get(), FC_FILE);
  if (location.file.empty()) throw FontError("選んだフォントのファイルが見つかりません。別のフォントを選んでください。");
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
  location.family = StringOf(match.get(), FC_FAMILY);
  location.synthesis = SynthesisOf(match.get());
  return location;
}

std::vector<std::pair<std::string, std::string>> WindowsFaceSubstitutes() {
  return {kSubstitutes.begin(), kSubstitutes.end()};
}

}  // namespace hollowtype
