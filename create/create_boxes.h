#pragma once

#include <stdexcept>
#include <string>

#include "create/create_request.h"
#include "create/create_rules.h"
#include "create/cutting_boxes.h"
#include "create/text_lettering.h"
#include "create/typesetting_boxes.h"
#include "text/program_error.h"

namespace hollowtype {

// A number that is outside what a run can use (curve divisions below 1 or
// above 100, a height of 0 on the command line).
class OutOfRangeError : public ProgramError {
 public:
  explicit OutOfRangeError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// The window's boxes as they stand: the texts exactly as typed and the states
// of the check boxes. The command line fills the same boxes from its options.
struct CreateBoxes {
  std::u16string heightText = u"200.0";     // 文字高さ
  std::u16string widthFactorText = u"1.0";  // 横幅係数
  std::u16string obliqueText = u"0.0";      // 傾斜角度
  std::u16string divisionsText = u"5";      // 曲線分割数
  std::u16string pitchText = u"2.0";        // ﾋﾟｯﾁ
  std::u16string hatchAngleText = u"0.0";   // 角度 (empty: 0)
  std::u16string text;                      // the text to convert
  bool noOutline = false;                   // 輪郭線不要
  bool hatch = false;                       // ﾊｯﾁﾝｸﾞする
  bool dxfMode = false;                     // DXFOUT
  TypesettingBoxes typesetting;             // the settings dialog's typesetting rows
  CuttingBoxes cutting;                     // the settings dialog's rows of the outline for a cutter
};

// True when `text` draws nothing under `rules`: it is empty, or, for the
// ordinary command, holds only blanks and control characters (up to U+0020).
bool DrawsNothing(std::u16string_view text, const CreateRules& rules);

// True when a run ends before drawing: its text draws nothing, or it is asked
// for the drawing mode, which the legacy command does not have.
bool RunDrawsNothing(std::u16string_view text, bool dxfMode, const CreateRules& rules);

// Reads the boxes into a request. Errors name the box in Japanese:
// InvalidNumberError for a text that is not a number (an empty box too,
// unless `rules` give empty boxes their defaults), OutOfRangeError for
// curve divisions outside 1 to 100, HatchParameterError for unusable hatch
// values, the errors of ParseCuttingBoxes and ParseTypesettingBoxes. The
// hatch and typesetting boxes are read only for a text that is drawn, so that
// a bad pitch matters only then.
CreateRequest ParseCreateBoxes(const CreateBoxes& boxes, const CreateRules& rules);

// Reads the boxes that a TEXT's conversion takes from the window: the curve
// divisions (an empty box: 5), the pitch and angle when hatching is checked
// (a pitch other than 0), the outline switch, and the settings dialog's
// typesetting and cutter's outline. Errors as ParseCreateBoxes's.
LetteringChoices ParseLetteringChoices(const CreateBoxes& boxes);

}  // namespace hollowtype
