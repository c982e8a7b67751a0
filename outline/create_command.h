#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "outline/drawing_target.h"
#include "outline/glyph_source.h"

namespace hollowtype {

// What a Create run reads from the window: the texts of the boxes exactly as
// they stand and the states of the check boxes.
struct CreateCommandInput {
  std::u16string heightText = u"200.0";    // 文字高さ
  std::u16string widthFactorText = u"1.0"; // 横幅係数
  std::u16string obliqueText = u"0.0";     // 傾斜角度
  std::u16string divisionsText = u"5";     // 曲線分割数
  std::u16string pitchText = u"2.0";       // ﾋﾟｯﾁ
  std::u16string text;                     // the text to convert
  bool noOutline = false;                  // 輪郭線不要
  bool hatch = false;                      // ﾊｯﾁﾝｸﾞする
  bool dxfMode = false;                    // DXFOUT
};

// The dialogs and the progress bar a run talks to. The window implements it
// with real widgets, the command line with its arguments and standard output.
class CreateCommandPort {
 public:
  virtual ~CreateCommandPort() = default;
  // The save dialog with its file name preset to `suggestedName`; returns the
  // chosen path, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskSavePath(const std::u16string& suggestedName) = 0;
  // A message box titled "Hollowtype" with an OK button.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // The progress bar's position, 0 to kProgressMaximum.
  virtual void SetProgress(int position) = 0;
};

inline constexpr int kProgressMaximum = 100;

// Values that outlive a run: the file and layer of the last run.
struct SessionState {
  std::filesystem::path outputPath;
  std::string layerName = "0";  // UTF-8
  bool writingDxf = false;
};

// Everything a run needs besides the window's values.
struct CreateCommandEnvironment {
  GlyphSource& glyphs;                   // the glyph canvas font
  std::filesystem::path executablePath;  // drawing mode writes <executable>.dxf beside it
  DrawingTarget& drawing;                // the CAD program, or NoDrawingTarget
};

// The Create command. Returns normally when the run ends, also when it ends
// silently (blank text, cancelled dialog). Throws an error with a message a
// user can act on when it fails; nothing is written then, and a file already
// at the output path is left as it was.
void RunCreateCommand(const CreateCommandInput& input, CreateCommandEnvironment& env, CreateCommandPort& port,
                      SessionState& session);

// The older variant behind the unseen button: height H / 137.5 without the
// reference glyph, no sign rule, no defaults for empty boxes, "$IJcadVER",
// only in DXF mode and without a message.
void RunLegacyCreateCommand(const CreateCommandInput& input, CreateCommandEnvironment& env, CreateCommandPort& port,
                            SessionState& session);

}  // namespace hollowtype
