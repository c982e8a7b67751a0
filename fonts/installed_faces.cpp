/*
 * Answers whether a requested font name is installed and, when it is not, suggests names close to
 * it. A requested name first goes through SubstituteFaceName, and the result is matched against
 * every name of each family that OutlineFontFamilies lists. RequireInstalledFace ties this
 * together: it accepts an installed face or an installed alias, and otherwise ranks the installed
 * names by edit distance and throws them with the error. The ranking compares folded names without
 * blanks, while the installed checks rely on SameFamilyName.
 */
#include "fonts/installed_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

#include "fonts/font_families.h"
#include "fonts/font_lookup.h"
#include "text/messages.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

constexpr std::size_t kClosestShown = 3;

const FcChar8* FcText(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The characters of a name as the comparison sees them: case folded the way
// fontconfig folds it, blanks left out.
std::u32string ComparedCharacters(const std::string& name) {
  // FcStrDowncase returns a newly allocated string, which has to be released with FcStrFree. When
  // it returns null, the name compares as empty.
  std::unique_ptr<FcChar8, decltype(&FcStrFree)> folded(FcStrDowncase(FcText(name)), &FcStrFree);
  std::u32string characters;
  if (!folded) return characters;
  const std::string_view text(reinterpret_cast<const char*>(folded.get()));
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    if (!character.valid) break;  // not UTF-8 from here on: the rest is not compared
    // Only the ASCII space is dropped, so "Noto Sans" and "notosans" are at distance 0, while an
    // ideographic space still counts as a character.
    if (character.code != U' ') characters.push_back(character.code);
    at += character.length;
  }
  return characters;
}

// Insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  // One row of the distance table is enough: after pass i, row[j] is the distance from the first i
  // characters of `a` to the first j of `b`. It starts as 0, 1, 2 and so on, the insertions needed
  // from an empty `a`. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, giving 1.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substituted = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      // Saves the previous pass's value before it is overwritten; the next column needs it as its
      // diagonal.
      diagonal = row[j];
      row[j] = std::min({substituted, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[b.size()];
}

// The names a user may give for an installed face: every name of every
// installed family, then the Windows face names whose stand-in is installed.
std::vector<std::string> InstalledFaceNames() {
  std::vector<std::string> names;
  for (std::vector<std::string>& family : OutlineFontFamilies()) {
    for (std::string& name : family) names.push_back(std::move(name));
  }
  const std::size_t families = names.size();
  for (const auto& substitute : WindowsFaceSubstitutes()) {
    const auto installed = [&](const std::string& name) { return SameFamilyName(name, substitute.second); };
    if (std::any_of(names.begin(), names.begin() + families, installed)) names.push_back(substitute.first);
  }
  return names;
}

std::string UnknownFaceMessage(const std::string& faceName, const std::vector<std::string>& closest) {
  std::string list;
  for (const std::string& name : closest) list += (list.empty() ? "" : ", ") + name;
  const std::string standIn = SubstituteFaceName(faceName);
  const std::string missing =
      standIn == faceName ? Format(Tr("フォント「{1}」はインストールされていません。"), {faceName})
                          : Format(Tr("フォント「{1}」の代わりに使うフォント「{2}」がインストールされていません。"),
                                   {faceName, standIn});
  if (list.empty()) return missing;
  return missing + Format(Tr("近い名前: {1}。"), {list});
}

}  // namespace

// The base class is initialised first, so the message is built before the name and the list are
// moved into the members.
UnknownFaceError::UnknownFaceError(std::string faceName, std::vector<std::string> closest)
    : FontError(ErrorKind::kUnknownFace, UnknownFaceMessage(faceName, closest)),
      faceName_(std::move(faceName)),
      closest_(std::move(closest)) {}

bool IsInstalledFace(std::string_view faceName) {
  const std::string asked = SubstituteFaceName(faceName);
  for (const std::vector<std::string>& names : OutlineFontFamilies()) {
    const auto isAsked = [&](const std::string& name) { return SameFamilyName(name, asked); };
    if (std::any_of(names.begin(), names.end(), isAsked)) return true;
  }
  return false;
}

// Empty both when the face itself is installed and when no alias is; callers that need to tell
// these apart must ask IsInstalledFace too. The first installed alias wins.
std::optional<std::string> InstalledTwin(std::string_view faceName) {
  if (IsInstalledFace(faceName)) return std::nullopt;
  for (const std::string& alias : AliasedFamilies(SubstituteFaceName(faceName))) {
    if (IsInstalledFace(alias)) return alias;
  }
  return std::nullopt;
}

// Lists the families anew on each call; for many questions, keep one InstalledFamilies, which
// holds the list taken at its construction.
bool FaceNamesFamily(std::string_view faceName, std::string_view family) {
  return InstalledFamilies().FaceNamesFamily(faceName, family);
}

InstalledFamilies::InstalledFamilies() : families_(OutlineFontFamilies()) {}

bool InstalledFamilies::FaceNamesFamily(std::string_view faceName, std::string_view family) const {
  const std::string asked = SubstituteFaceName(faceName);
  const std::string found(family);
  for (const std::vector<std::string>& names : families_) {
    const auto isFound = [&](const std::string& name) { return SameFamilyName(name, found); };
    const auto isAsked = [&](const std::string& name) { return SameFamilyName(name, asked); };
    // Both names must belong to the same family entry; being installed separately is not enough.
    if (std::any_of(names.begin(), names.end(), isFound) && std::any_of(names.begin(), names.end(), isAsked)) {
      return true;
    }
  }
  // Covers a family that is not in the list, where only the names themselves can be compared.
  return SameFamilyName(asked, found);
}

std::vector<std::string> ClosestInstalledFaces(std::string_view faceName, std::size_t count) {
  // The name is ranked as typed, without substitution, because the candidates include the Windows
  // names themselves.
  const std::u32string asked = ComparedCharacters(std::string(faceName));
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (std::string& name : InstalledFaceNames()) {
    ranked.emplace_back(EditDistance(asked, ComparedCharacters(name)), std::move(name));
  }
  // Orders by distance and then by name, so equally close names always come out in the same order.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> closest;
  for (auto& candidate : ranked) {
    if (closest.size() == count) break;
    const auto same = [&](const std::string& shown) { return SameFamilyName(shown, candidate.second); };
    // Names that SameFamilyName treats as equal are shown once, so fewer than `count` may be
    // returned.
    if (std::none_of(closest.begin(), closest.end(), same)) closest.push_back(std::move(candidate.second));
  }
  return closest;
}

void RequireInstalledFace(std::string_view faceName) {
  // The ranking below runs only on failure, as it measures the distance to every installed name.
  if (IsInstalledFace(faceName) || InstalledTwin(faceName)) return;
  throw UnknownFaceError(std::string(faceName), ClosestInstalledFaces(faceName, kClosestShown));
}

}  // namespace hollowtype
