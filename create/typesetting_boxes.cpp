#include "create/typesetting_boxes.h"

#include <cmath>

#include "create/create_boxes.h"
#include "create/number_parsing.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

constexpr std::string_view kLetterSpacingLabel = TrMark("文字間隔");
constexpr std::string_view kLineSpacingLabel = TrMark("行間");

std::u16string_view WithoutBlanks(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

ReferenceHeight ParseReferenceHeight(std::u16string_view box) {
  const std::u16string_view text = WithoutBlanks(box);
  if (text.empty() || text == u"A") return {};
  if (text == u"em") return {ReferenceHeight::Kind::kEm, 0};
  const Utf16Character character = CharacterAt(text, 0);
  if (character.units != text.size()) {
    throw ReferenceCharacterError(
        Format(Tr("「高さの基準」には em か、高さを測る 1 文字を指定してください: {1}"), {Utf16ToUtf8(box)}));
  }
  return {ReferenceHeight::Kind::kCharacter, character.code};
}

}  // namespace

std::string AlignmentName(LineAlignment alignment) {
  switch (alignment) {
    case LineAlignment::kLeft: return "left";
    case LineAlignment::kCenter: return "center";
    case LineAlignment::kRight: return "right";
  }
  return "left";
}

std::optional<LineAlignment> AlignmentNamed(std::string_view name) {
  for (const LineAlignment alignment : {LineAlignment::kLeft, LineAlignment::kCenter, LineAlignment::kRight}) {
    if (name == AlignmentName(alignment)) return alignment;
  }
  return std::nullopt;
}

TypesettingOptions ParseTypesettingBoxes(const TypesettingBoxes& boxes) {
  TypesettingOptions options;
  options.kerning = boxes.kerning;
  if (!WithoutBlanks(boxes.letterSpacingText).empty()) {
    options.letterSpacing = ParseBoxReal(boxes.letterSpacingText, kLetterSpacingLabel);
  }
  if (!WithoutBlanks(boxes.lineSpacingText).empty()) {
    options.lineSpacing = ParseBoxReal(boxes.lineSpacingText, kLineSpacingLabel);
    if (!(options.lineSpacing > 0)) {
      throw OutOfRangeError(Tr("「行間」には 0 より大きい値 (文字高さの倍数) を指定してください。"));
    }
  }
  options.alignment = boxes.alignment;
  options.vertical = boxes.vertical;
  options.heightOf = ParseReferenceHeight(boxes.heightOfText);
  return options;
}

}  // namespace hollowtype
