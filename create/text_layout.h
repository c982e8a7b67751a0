#pragma once

#include <string_view>

#include "create/create_run.h"
#include "outline/outline_glyph.h"
#include "typesetting/text_setting.h"

namespace hollowtype {

// Sets the text (typesetting/text_setting.h) and draws every glyph with the
// glyph engine at its place. Only the characters that begin before
// `codeUnitLimit` are set. Steps the progress bar by maximum / count per
// character.
void LayOutText(std::u16string_view text, std::size_t codeUnitLimit, GlyphOutput& output,
                const TypesettingOptions& options, const SettingScale& scale, CreatePort& port);

}  // namespace hollowtype
