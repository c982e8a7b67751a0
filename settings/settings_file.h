#pragma once

#include <filesystem>
#include <string>

#include "create/lettering_options.h"
#include "create/size_texts.h"
#include "files/profile_file.h"

namespace hollowtype {

// The values of the main window that survive a restart, as they stand in the
// boxes (UTF-8). Defaults are those of a first start.
struct WindowSettings {
  std::string heightText = SizeTexts{}.height;            // TextH   文字高さ
  std::string widthFactorText = SizeTexts{}.widthFactor;  // TextW   横幅係数
  std::string obliqueText = SizeTexts{}.oblique;          // TextO   傾斜角度
  // TextB 曲線分割数 (position of the up-down control)
  int divisions = std::stoi(LetteringOptionDefault("--divisions"));
  std::string pitchText = LetteringOptionDefault("--pitch");             // HatchP  ﾋﾟｯﾁ
  std::string hatchAngleText = LetteringOptionDefault("--hatch-angle");  // HatchR  角度
  bool noOutline = false;                                                // NoOutLine 輪郭線不要
  bool hatch = false;                                                    // Haatch  ﾊｯﾁﾝｸﾞする
  bool dxfOut = false;                                                   // DxfOut  DXFOUT
  std::string text = "AutoCAD";                                          // Text    the text to convert
  std::string faceName = "ＭＳ Ｐ明朝";                                  // Font    face name of the text box's font
  bool preview = false;                                                  // Preview the preview window is open
  // The settings dialog's rows (詳細設定), by the names of their options, their
  // texts as the rows hold them; each under its key of the table of lettering
  // options (Kerning, Tolerance, ...).
  OptionTexts dialogRows = DialogRowDefaults();
  // The folder of the file last chosen in the save dialog (empty: the
  // current folder).
  std::string saveFolder;  // SaveFolder

  bool operator==(const WindowSettings&) const = default;
};

// The settings file: beside the executable, named after it with ".ini", or in
// the user's config folder when the program cannot write beside itself
// (files/user_paths.h).
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);

// The settings in section "Holtex" of `profile`; a missing section or key
// gives the default. Integers are decimal, or hexadecimal after "0x"; a value
// that is no integer gives the default. Booleans are integers, any value but 0
// meaning true. Texts are read through a buffer of 2048 characters. A
// dialog row's switch reads as "1" or "0"; a choice that the row does not
// have gives the default.
WindowSettings ReadWindowSettings(const ProfileDocument& profile);

// Sets the keys of section "Holtex" in `profile`, in their order: the
// window's eleven, then the settings dialog's. Other keys stay.
void StoreWindowSettings(const WindowSettings& settings, ProfileDocument& profile);

// Reads the settings file once. A missing file gives the defaults, and so does
// a file that cannot be read.
WindowSettings LoadWindowSettings(const std::filesystem::path& file);

// Reads the settings file once, sets the keys and writes it once: other
// sections and keys stay as they are. Throws ProfileWriteError (the file is
// then unchanged) or ProfileReadError.
void SaveWindowSettings(const WindowSettings& settings, const std::filesystem::path& file);

}  // namespace hollowtype
