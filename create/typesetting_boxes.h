#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/program_error.h"
#include "typesetting/typesetting_options.h"

namespace hollowtype {

// The box of what the height measures names neither "em" nor one character.
class ReferenceCharacterError : public ProgramError {
 public:
  explicit ReferenceCharacterError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// The typesetting settings as the settings dialog holds them (and the
// command line fills them): texts exactly as typed, the switches, the
// alignment chosen.
struct TypesettingBoxes {
  bool kerning = false;                     // カーニング
  std::u16string letterSpacingText = u"0";  // 文字間隔, drawing units
  std::u16string lineSpacingText;           // 行間, times the height; empty: 5/3
  LineAlignment alignment = LineAlignment::kLeft;
  bool vertical = false;               // 縦書き
  std::u16string heightOfText = u"A";  // 高さの基準: "A", "em" or another character

  bool operator==(const TypesettingBoxes&) const = default;
};

// The text of the alignment the settings file and the command line use
// ("left", "center", "right"), and back; nothing for another text.
std::string AlignmentName(LineAlignment alignment);
std::optional<LineAlignment> AlignmentNamed(std::string_view name);

// Reads the boxes. Errors name the box: InvalidNumberError for a spacing
// that is not a number, OutOfRangeError for a line spacing not above 0,
// ReferenceCharacterError for a height reference that is neither "em" nor
// one character (blanks around it are ignored; an empty box means "A").
TypesettingOptions ParseTypesettingBoxes(const TypesettingBoxes& boxes);

}  // namespace hollowtype
