#include "fonts/font_families.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace hollowtype {
namespace {

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// All the family names of one font, its first (usually English) name first.
std::vector<std::string> FamilyNames(FcPattern* font) {
  std::vector<std::string> names;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    names.emplace_back(reinterpret_cast<const char*>(name));
  }
  return names;
}

// One entry per first name, with every other name its fonts give, in order.
std::vector<std::vector<std::string>> MergedByFirstName(std::vector<std::vector<std::string>> families) {
  std::stable_sort(families.begin(), families.end(),
                   [](const auto& a, const auto& b) { return a.front() < b.front(); });
  std::vector<std::vector<std::string>> merged;
  for (std::vector<std::string>& names : families) {
    if (merged.empty() || merged.back().front() != names.front()) {
      merged.push_back({names.front()});
    }
    for (std::string& name : names) {
      std::vector<std::string>& known = merged.back();
      if (std::find(known.begin(), known.end(), name) == known.end()) known.push_back(std::move(name));
    }
  }
  return merged;
}

}  // namespace

std::vector<std::vector<std::string>> OutlineFontFamilies() {
  FcPattern* outlines = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, nullptr);
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, outlines, wanted));
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(outlines);
  std::vector<std::vector<std::string>> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::vector<std::string> names = FamilyNames(fonts->fonts[i]);
    if (!names.empty()) families.push_back(std::move(names));
  }
  return MergedByFirstName(std::move(families));
}

}  // namespace hollowtype
