#pragma once

#include <functional>
#include <span>
#include <vector>

#include "hatch/hatch_family.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// A family of parallel hatch lines at any angle. Seen along the normal
// (-sin a, cos a) of the direction a, the lines lie at offset + k * spacing
// for every whole k: the lines of the whole lettering are a whole number of
// pitches apart, whatever glyph they fill.
struct HatchLines {
  long double cos = 1;  // the direction of the lines
  long double sin = 0;
  long double spacing = 2;
  long double offset = 0;
};

// The lines of a hatch at `angleDegrees`, |P| apart. At 0 degrees they lie at
// the heights of the horizontal hatch of a glyph at the origin,
// P * k - P * N / 5 (hatch_family.h); at quarter turns the direction is exact.
// Throws HatchParameterError as HatchCount does.
HatchLines HatchLinesAt(const HatchInput& input, double angleDegrees);

// Receives hatch pieces, each from its end nearer to the start of its line
// (lowest along the direction), line after line.
using HatchPiecesSink = std::function<void(std::span<const HatchPiece>)>;

// Fills closed contours of straight and circular pieces (ArcVertex) by the
// even-odd rule: every line is cut at its crossings with the contours, ordered
// along the line, and joined first with second, third with fourth, ... A
// piece 0.001 or shorter is left out. A line through a vertex counts the
// vertex once where the outline crosses it and twice (or not at all) where
// it only touches it, so vertices and arcs' extreme points need no care.
// Crossings with arcs are exact points of the arcs. Throws
// HatchParameterError when the contours' extent holds an absurd number of
// lines.
void FillEvenOdd(std::span<const std::vector<ArcVertex>> contours, const HatchLines& lines,
                 const HatchPiecesSink& sink);

}  // namespace hollowtype
