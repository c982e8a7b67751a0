#include "create/size_texts.h"

#include <string_view>

#include "create/number_parsing.h"
#include "hatch/hatch_family.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// The labels of the boxes, which messages name (translated like any message).
constexpr std::string_view kHeightLabel = TrMark("文字高さ");
constexpr std::string_view kWidthFactorLabel = TrMark("横幅係数");
constexpr std::string_view kObliqueLabel = TrMark("傾斜角度");

// The number of a box; none for an empty box whose default the rules keep.
std::optional<double> BoxNumber(const std::string& text, std::string_view label, const CreateRules& rules) {
  if (text.empty() && rules.emptyBoxesTakeDefaults) return std::nullopt;
  return ParseBoxReal(Utf8ToUtf16(text), label);
}

}  // namespace

void ReadSizeTexts(const SizeTexts& size, const CreateRules& rules, CreateRequest& request) {
  request.height = BoxNumber(size.height, kHeightLabel, rules);
  request.widthFactor = BoxNumber(size.widthFactor, kWidthFactorLabel, rules);
  if (const std::optional<double> oblique = BoxNumber(size.oblique, kObliqueLabel, rules)) {
    request.obliqueDegrees = *oblique;
  }
}

void RequireHeightForHatching(const SizeTexts& size, bool hatching) {
  if (hatching && size.height.empty()) {
    throw InvalidNumberError(Tr("ハッチングするには「文字高さ」を入力してください。"));
  }
}

void CheckHatchAtHeight(const SizeTexts& size, const CreateRequest& request) {
  if (!request.hatch) return;
  RequireHeightForHatching(size, true);
  HatchCount(*request.hatch);  // throws for more lines than any lettering needs
}

}  // namespace hollowtype
