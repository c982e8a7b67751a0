#pragma once

#include <optional>
#include <string>

#include "cad/cad_automation.h"
#include "cad/cad_window_port.h"
#include "cad/convert_request.h"

namespace hollowtype {

// The prompt of the pick in the CAD program.
inline constexpr char kConvertPrompt[] = "変換する TEXT を選択 : ";

// 180/π in extended precision: radians to degrees.
inline constexpr long double kDegreesPerRadian = 57.29577951308232L;

// What the conversion writes into the window's boxes (UTF-8).
struct ConvertFields {
  std::string heightText;       // 文字高さ: "%.1f", negated for an upside-down TEXT
  std::string widthFactorText;  // 横幅係数: "%.2f", negated for a mirrored TEXT
  std::string obliqueText;      // 傾斜角度: "%.1f" degrees
  std::string text;             // the TEXT's contents
};

// The boxes for the TEXT of `request`: its height, width factor and oblique
// angle carried through the window with the precision of their formats.
ConvertFields FieldsFor(const ConvertRequest& request);

// The window as the conversion drives it.
class ConvertPort : public CadWindowPort {
 public:
  // A question titled "Hollowtype" with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;
  // Writes the height, width factor, oblique angle and text boxes.
  virtual void SetConvertFields(const ConvertFields& fields) = 0;
  // The lettering font (the text box's font, the glyph canvas font and the
  // font name caption): `typeface`, plain, then bold and italic as given.
  virtual void SetLetteringFont(const std::string& typeface, bool bold, bool italic) = 0;
  // The Create command on the boxes as they now stand, in the window's mode;
  // its errors are thrown.
  virtual void RunCreateCommand() = 0;
};

// How a conversion ended.
enum class ConversionResult {
  kNotRunning,   // no CAD program runs
  kNotPicked,    // the pick was cancelled or failed
  kNotAText,     // the picked entity is no single-line TEXT
  kShxDeclined,  // the TEXT's font is not TrueType and the user said No
  kCreateRun,    // the Create command ran on the TEXT's values
};

struct ConversionOutcome {
  ConversionResult result = ConversionResult::kNotRunning;
  std::optional<AutomationError> pickError;  // why the pick failed, for kNotPicked
  std::string objectName;                    // the picked entity's class, for kNotAText
};

// The convert command: the user picks a TEXT in the running CAD program; its
// contents, height, width factor, oblique angle, mirroring and TrueType font
// go into the window, its insertion point, rotation, layer and object id into
// `request`, and the Create command runs with `request` active, so that its
// insertion puts the lettering in the TEXT's place and deletes the TEXT. The
// main window is minimized while the user picks and restored at the end.
// Nothing is reported when no CAD program runs, the pick fails, the entity
// is no TEXT or the SHX question is answered No; other automation failures
// and the Create command's errors are thrown (after `request` is made
// inactive and the window restored).
ConversionOutcome ConvertPickedText(CadConnection& cad, ConvertPort& port, ConvertRequest& request);

}  // namespace hollowtype
