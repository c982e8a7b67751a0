#include "create/create_rules.h"

#include <algorithm>

namespace hollowtype {

bool DrawsNothing(std::u16string_view text, const CreateRules& rules) {
  if (!rules.blankTextDrawsNothing) return text.empty();
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

bool RunDrawsNothing(std::u16string_view text, bool dxfMode, const CreateRules& rules) {
  return DrawsNothing(text, rules) || (!dxfMode && !rules.drawingModeAllowed);
}

}  // namespace hollowtype
