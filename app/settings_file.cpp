/*
 * Keeps the window's settings in one section of a profile file. Loading and saving go through
 * small typed helpers, which turn integers and booleans into text and back, since the profile
 * functions handle text only. Loading gives a complete WindowSettings, with the struct's own
 * defaults for values that cannot be used.
 */
#include "app/settings_file.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/profile_file.h"
#include "platform/user_paths.h"

namespace hollowtype {
namespace {

// Part of the file format, like the keys below: another spelling would lose the settings already
// saved.
constexpr std::string_view kSection = "Holtex";
// Values are read through a buffer of this many characters.
constexpr std::size_t kReadBuffer = 2048;

// Accepts a whole number in decimal, or in hexadecimal after 0x: "0x1F" gives 31, "+5" gives 5.
// Blanks, trailing characters ("12ab") and values too large for int give no value.
std::optional<int> ParseInteger(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  } else if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars takes a minus sign itself, so "+-5" would otherwise read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Refuses "0x-1", which from_chars would read as -1.
  if (base == 16 && text.front() == '-') return std::nullopt;
  return value;
}

std::string ReadText(std::string_view key, const std::string& defaultValue, const std::filesystem::path& file) {
  return ReadProfileString(kSection, key, defaultValue, kReadBuffer, file);
}

// Text that is not a number falls back to the default just as a missing key does.
int ReadInteger(std::string_view key, int defaultValue, const std::filesystem::path& file) {
  const std::string text = ReadProfileString(kSection, key, "", kReadBuffer, file);
  return ParseInteger(text).value_or(defaultValue);
}

// Any number other than 0 is true. A word such as "true" is no number and gives the default.
bool ReadBool(std::string_view key, bool defaultValue, const std::filesystem::path& file) {
  return ReadInteger(key, defaultValue ? 1 : 0, file) != 0;
}

void WriteText(std::string_view key, const std::string& value, const std::filesystem::path& file) {
  WriteProfileString(kSection, key, value, file);
}

void WriteInteger(std::string_view key, int value, const std::filesystem::path& file) {
  WriteProfileString(kSection, key, std::to_string(value), file);
}

void WriteBool(std::string_view key, bool value, const std::filesystem::path& file) {
  WriteProfileString(kSection, key, value ? "1" : "0", file);
}

}  // namespace

std::filesystem::path SettingsFilePath(const std::filesystem::path& executable) {
  return SettingsFileLocation(executable);
}

// The keys must match those in SaveWindowSettings letter for letter, "Haatch" included. Divisions
// are not checked for range here.
WindowSettings LoadWindowSettings(const std::filesystem::path& file) {
  const WindowSettings defaults;
  WindowSettings s;
  s.heightText = ReadText("TextH", defaults.heightText, file);
  s.widthFactorText = ReadText("TextW", defaults.widthFactorText, file);
  s.obliqueText = ReadText("TextO", defaults.obliqueText, file);
  s.divisions = ReadInteger("TextB", defaults.divisions, file);
  s.pitchText = ReadText("HatchP", defaults.pitchText, file);
  s.hatchAngleText = ReadText("HatchR", defaults.hatchAngleText, file);
  s.noOutline = ReadBool("NoOutLine", defaults.noOutline, file);
  s.hatch = ReadBool("Haatch", defaults.hatch, file);
  s.dxfOut = ReadBool("DxfOut", defaults.dxfOut, file);
  s.text = ReadText("Text", defaults.text, file);
  s.faceName = ReadText("Font", defaults.faceName, file);
  return s;
}

// Each value is written by a call of its own; a new setting needs a line here and one in
// LoadWindowSettings.
void SaveWindowSettings(const WindowSettings& s, const std::filesystem::path& file) {
  WriteText("TextH", s.heightText, file);
  WriteText("TextW", s.widthFactorText, file);
  WriteText("TextO", s.obliqueText, file);
  WriteInteger("TextB", s.divisions, file);
  WriteText("HatchP", s.pitchText, file);
  WriteText("HatchR", s.hatchAngleText, file);
  WriteBool("NoOutLine", s.noOutline, file);
  WriteBool("Haatch", s.hatch, file);
  WriteBool("DxfOut", s.dxfOut, file);
  WriteText("Text", s.text, file);
  WriteText("Font", s.faceName, file);
}

}  // namespace hollowtype
