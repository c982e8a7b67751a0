#pragma once

#include "create/create_request.h"
#include "create/create_rules.h"
#include "outline/glyph_source.h"
#include "raster/recorded_lettering.h"

namespace hollowtype {

// The lettering a Create run under `rules` would write for `request`, kept in
// memory: the same run as the one that writes the file, with its output
// recorded instead. No file is written and no CAD program is asked, whatever
// the request's mode. Empty for a text that draws nothing. Throws what the
// run throws (a value that is not a number, a font without "A", ...).
RecordedLettering PreviewLettering(const CreateRequest& request, const CreateRules& rules, GlyphSource& glyphs);

}  // namespace hollowtype
