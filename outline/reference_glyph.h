#pragma once

#include <cstdint>
#include <stdexcept>

#include "outline/glyph_source.h"
#include "outline/outline_types.h"
#include "text/program_error.h"

namespace hollowtype {

// The reference glyph "A" has no outline above the baseline, so the typed
// height cannot be turned into a scale.
class ReferenceGlyphError : public ProgramError {
 public:
  explicit ReferenceGlyphError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// The height above the baseline, in glyph units, of the highest point of the
// flattened, closed contours of `code` in the chosen font itself (its default
// glyph when it lacks the code; fallback fonts are not asked); never below 0.
// Only the code and Divisions matter; the other arguments are taken as the
// glyph engine takes them and ignored.
double MeasureReferenceGlyph(GlyphSource& glyphs, std::uint32_t code, PenPosition pen, const OutlineSettings& settings);

// The same measurement of a glyph already loaded.
double HighestPointAboveBaseline(const GlyphRecord& glyph, std::int32_t divisions);

// How far the glyph reaches below the baseline, in glyph units, curves
// sampled with `divisions`; 0 for a glyph that stays above it.
double LowestPointBelowBaseline(const GlyphRecord& glyph, std::int32_t divisions);

}  // namespace hollowtype
