#pragma once

#include "hatch/hatch_harness.h"

namespace hollowtype::test {

// Hatches `glyph` with the production code and with the literal rule and
// expects the same crossings in the same order, the same pieces to the last
// bit, and the same DXF text.
void ExpectSameAsLiteralRule(const GlyphCase& glyph);

}  // namespace hollowtype::test
