/*
 * Moves the main window's settings between a WindowSettings and one section of a profile document.
 * Fixed fields are read and stored under literal keys, while the settings dialog's rows come from
 * the table of lettering options, so a new dialog row there is read and saved without a change
 * here. Reading replaces unusable integers and unknown choices with defaults instead of failing.
 * Saving loads the file afresh, sets the keys and writes it back.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "files/profile_file.h"
#include "files/user_paths.h"

namespace hollowtype {
namespace {

constexpr std::string_view kSection = "Holtex";
// Values are read through a buffer of this many characters.
constexpr std::size_t kReadBuffer = 2048;

// Accepts the text only if all of it is one int: "0x1F" gives 31 and "+5" gives 5, while "12px", a
// bare "0x" and values beyond int give nullopt. Blanks are not skipped.
std::optional<int> ParseInteger(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  } else if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand; without this test
    // "+-5" would then read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // std::from_chars accepts a minus in base 16 as well, so "0x-5" has to be refused here. The line
  // above has already ruled out an empty text, which makes front() valid.
  if (base == 16 && text.front() == '-') return std::nullopt;
  return value;
}

std::string ReadText(const ProfileDocument& profile, std::string_view key, const std::string& defaultValue) {
  return profile.Get(kSection, key, defaultValue, kReadBuffer);
}

int ReadInteger(const ProfileDocument& profile, std::string_view key, int defaultValue) {
  return ParseInteger(profile.Get(kSection, key, "", kReadBuffer)).value_or(defaultValue);
}

bool ReadBool(const ProfileDocument& profile, std::string_view key, bool defaultValue) {
  return ReadInteger(profile, key, defaultValue ? 1 : 0) != 0;
}

// The keys of the dialog's rows that a file written new holds in this order,
// as earlier versions wrote them; the other rows follow in the table's order.
constexpr std::string_view kEarlierKeyOrder[] = {"Kerning",   "LetterSpacing", "Align", "Vertical",   "HeightOf",
                                                 "Tolerance", "Arcs",          "Merge", "CrossHatch", "Offset"};

// The key's index in kEarlierKeyOrder, or the array's length when it is not listed: "Kerning"
// gives 0, "Offset" 9 and every unlisted key 10, which sorts it behind the listed ones.
std::size_t EarlierPosition(std::string_view key) {
  const auto* place = std::find(std::begin(kEarlierKeyOrder), std::end(kEarlierKeyOrder), key);
  return static_cast<std::size_t>(place - std::begin(kEarlierKeyOrder));
}

// The rows of the settings dialog in the order their keys are written.
std::vector<const LetteringOption*> DialogRowsInFileOrder() {
  // The pointers refer to the entries of LetteringOptionTable, which must outlive this vector.
  std::vector<const LetteringOption*> rows;
  for (const LetteringOption& option : LetteringOptionTable()) {
    if (option.dialogSection != DialogSection::kNone) rows.push_back(&option);
  }
  // The sort must be stable: unlisted rows all compare equal at position 10, and only stability
  // keeps them in the table's order.
  std::stable_sort(rows.begin(), rows.end(), [](const LetteringOption* a, const LetteringOption* b) {
    return EarlierPosition(a->settingsKey) < EarlierPosition(b->settingsKey);
  });
  return rows;
}

// Switches are normalised, so a stored "7" comes back as "1", and a choice must be one that
// ChoiceIndex finds in the row. Numbers and free texts are returned as read, without a check that
// a number is well formed.
std::string ReadRow(const ProfileDocument& profile, const LetteringOption& row) {
  const std::string defaultText(row.defaultText);
  switch (row.value) {
    case OptionValue::kSwitch: return ReadBool(profile, row.settingsKey, defaultText == "1") ? "1" : "0";
    case OptionValue::kChoice: {
      const std::string text = ReadText(profile, row.settingsKey, defaultText);
      return ChoiceIndex(row, text) ? text : defaultText;
    }
    case OptionValue::kNumber:
    case OptionValue::kText: break;
  }
  return ReadText(profile, row.settingsKey, defaultText);
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& executable) {
  return SettingsFileLocation(executable);
}

WindowSettings ReadWindowSettings(const ProfileDocument& profile) {
  const WindowSettings defaults;
  WindowSettings s;
  s.heightText = ReadText(profile, "TextH", defaults.heightText);
  s.widthFactorText = ReadText(profile, "TextW", defaults.widthFactorText);
  s.obliqueText = ReadText(profile, "TextO", defaults.obliqueText);
  s.divisions = ReadInteger(profile, "TextB", defaults.divisions);
  s.pitchText = ReadText(profile, "HatchP", defaults.pitchText);
  s.hatchAngleText = ReadText(profile, "HatchR", defaults.hatchAngleText);
  s.noOutline = ReadBool(profile, "NoOutLine", defaults.noOutline);
  s.hatch = ReadBool(profile, "Haatch", defaults.hatch);
  s.dxfOut = ReadBool(profile, "DxfOut", defaults.dxfOut);
  s.text = ReadText(profile, "Text", defaults.text);
  s.faceName = ReadText(profile, "Font", defaults.faceName);
  s.preview = ReadBool(profile, "Preview", defaults.preview);
  // The map is keyed by the option's name, but the file by its settingsKey; StoreWindowSettings
  // makes the same translation in reverse.
  for (const LetteringOption* row : DialogRowsInFileOrder())
    s.dialogRows[std::string(row->name)] = ReadRow(profile, *row);
  s.saveFolder = ReadText(profile, "SaveFolder", defaults.saveFolder);
  return s;
}

// Each literal key must match the one in ReadWindowSettings letter for letter, "Haatch" included.
// Changing one side alone would make the stored value read as the default.
void StoreWindowSettings(const WindowSettings& s, ProfileDocument& profile) {
  profile.Set(kSection, "TextH", s.heightText);
  profile.Set(kSection, "TextW", s.widthFactorText);
  profile.Set(kSection, "TextO", s.obliqueText);
  profile.Set(kSection, "TextB", std::to_string(s.divisions));
  profile.Set(kSection, "HatchP", s.pitchText);
  profile.Set(kSection, "HatchR", s.hatchAngleText);
  profile.Set(kSection, "NoOutLine", s.noOutline ? "1" : "0");
  profile.Set(kSection, "Haatch", s.hatch ? "1" : "0");
  profile.Set(kSection, "DxfOut", s.dxfOut ? "1" : "0");
  profile.Set(kSection, "Text", s.text);
  profile.Set(kSection, "Font", s.faceName);
  profile.Set(kSection, "Preview", s.preview ? "1" : "0");
  for (const LetteringOption* row : DialogRowsInFileOrder()) {
    // A row without an entry in the map is written with its default, so each dialog key is set on
    // every save.
    const auto text = s.dialogRows.find(row->name);
    profile.Set(kSection, row->settingsKey, text != s.dialogRows.end() ? text->second : std::string(row->defaultText));
  }
  profile.Set(kSection, "SaveFolder", s.saveFolder);
}

WindowSettings LoadWindowSettings(const std::filesystem::path& file) {
  try {
    return ReadWindowSettings(ProfileDocument::Load(file));
  } catch (const ProfileReadError&) {
    // An unreadable file is like a missing one at start; saving reports it.
    return WindowSettings();
  }
}

void SaveWindowSettings(const WindowSettings& settings, const std::filesystem::path& file) {
  // A ProfileReadError is deliberately not caught, unlike in LoadWindowSettings: it leaves before
  // Save, so a file that could not be read is not replaced by one holding only these keys.
  ProfileDocument profile = ProfileDocument::Load(file);
  StoreWindowSettings(settings, profile);
  profile.Save(file);
}

}  // namespace hollowtype
