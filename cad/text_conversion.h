#pragma once

#include <optional>
#include <string>

#include "cad/cad_automation.h"
#include "cad/cad_window_port.h"
#include "cad/convert_request.h"
#include "create/create_request.h"
#include "create/text_lettering.h"

namespace hollowtype {

// The prompt of the pick in the CAD program.
inline constexpr char kConvertPrompt[] = "変換する TEXT を選択 : ";

// What the conversion shows in the window's boxes (UTF-8). The lettering is
// made of the TEXT's values at full precision; the boxes show them rounded.
struct ConvertFields {
  std::string heightText;       // 文字高さ: "%.1f", negated for an upside-down TEXT
  std::string widthFactorText;  // 横幅係数: "%.2f", negated for a mirrored TEXT
  std::string obliqueText;      // 傾斜角度: "%.1f" degrees
  std::string text;             // the characters shown (control codes decoded)
};

// The boxes for a TEXT: its height, width factor and oblique angle in the
// formats of the boxes, and its characters as the CAD program shows them.
ConvertFields FieldsFor(const TextValues& text);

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
  // The user's choices for the lettering (curve divisions, hatching).
  virtual LetteringChoices Choices() = 0;
  // The Create command on `request`, in the window's mode (into the CAD
  // program, or into a file the user names); its errors are thrown.
  virtual void RunCreateCommand(const CreateRequest& request) = 0;
};

// How a conversion ended.
enum class ConversionResult {
  kNotRunning,    // no CAD program runs
  kNotPicked,     // the pick was cancelled or failed
  kNotAText,      // the picked entity is no single-line TEXT
  kUnusableText,  // the TEXT's values cannot be lettered (the problem says why)
  kShxDeclined,   // the TEXT's font is not TrueType and the user said No
  kCreateRun,     // the Create command ran on the TEXT's values
};

struct ConversionOutcome {
  ConversionResult result = ConversionResult::kNotRunning;
  std::optional<AutomationError> pickError;            // why the pick failed, for kNotPicked
  std::string objectName;                              // the picked entity's class, for kNotAText
  TextValueProblem problem = TextValueProblem::kNone;  // for kUnusableText
};

// Why a TEXT's values cannot be lettered, in a sentence for the user.
std::string TextValueProblemText(TextValueProblem problem);

// The convert command: the user picks a TEXT in the running CAD program; its
// contents, height, width factor, oblique angle, mirroring and TrueType font
// go into the window, its values and object id into `request`, and the
// Create command runs on the lettering request of the TEXT (the rule every
// conversion follows, LetteringRequest) with `request` active, so that its
// insertion puts the lettering in the TEXT's place and deletes the TEXT. The
// main window is minimized while the user picks and restored at the end.
// Nothing is reported when no CAD program runs, the pick fails, the entity
// is no TEXT or the SHX question is answered No; a TEXT whose values cannot
// be lettered is said so (ShowCadMessage); other automation failures and the
// Create command's errors are thrown (after `request` is made inactive and
// the window restored).
ConversionOutcome ConvertPickedText(CadConnection& cad, ConvertPort& port, ConvertRequest& request);

}  // namespace hollowtype
