#pragma once

#include <string>

#include "create/create_request.h"
#include "create/create_rules.h"
#include "create/lettering_options.h"
#include "create/number_parsing.h"
#include "create/size_texts.h"
#include "create/text_lettering.h"
#include "unicode/utf16.h"

namespace hollowtype {

// The window's boxes as they stand: the texts exactly as typed and the states
// of the check boxes. The command line fills the same boxes from its options.
struct CreateBoxes {
  std::u16string heightText = Utf8ToUtf16(SizeTexts{}.height);                           // 文字高さ
  std::u16string widthFactorText = Utf8ToUtf16(SizeTexts{}.widthFactor);                 // 横幅係数
  std::u16string obliqueText = Utf8ToUtf16(SizeTexts{}.oblique);                         // 傾斜角度
  std::u16string divisionsText = Utf8ToUtf16(LetteringOptionDefault("--divisions"));     // 曲線分割数
  std::u16string pitchText = Utf8ToUtf16(LetteringOptionDefault("--pitch"));             // ﾋﾟｯﾁ
  std::u16string hatchAngleText = Utf8ToUtf16(LetteringOptionDefault("--hatch-angle"));  // 角度 (empty: 0)
  std::u16string text;                                                                   // the text to convert
  bool noOutline = false;                                                                // 輪郭線不要
  bool hatch = false;                                                                    // ﾊｯﾁﾝｸﾞする
  bool dxfMode = false;                                                                  // DXFOUT
  // The settings dialog's rows (文字組み, 切断・加工) by the names of their
  // options (lettering_options.h), their texts as the rows hold them.
  OptionTexts dialogRows = DialogRowDefaults();
};

// Reads the boxes into a request. Errors name the box in Japanese:
// InvalidNumberError for a text that is not a number (an empty box too,
// unless `rules` give empty boxes their defaults), OutOfRangeError for
// curve divisions outside 1 to 100, HatchParameterError for unusable hatch
// values, the errors of the rows of lettering_options.h. The
// hatch and typesetting boxes are read only for a text that is drawn, so that
// a bad pitch matters only then.
CreateRequest ParseCreateBoxes(const CreateBoxes& boxes, const CreateRules& rules);

// Reads the boxes that a TEXT's conversion takes from the window: the curve
// divisions (an empty box: 5), the pitch and angle when hatching is checked
// (a pitch other than 0), the outline switch, and the settings dialog's
// typesetting and cutter's outline. Errors as ParseCreateBoxes's.
LetteringChoices ParseLetteringChoices(const CreateBoxes& boxes);

}  // namespace hollowtype
