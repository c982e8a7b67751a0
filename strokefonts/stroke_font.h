#pragma once

#include <map>
#include <string>
#include <vector>

#include "lettering/lettering_sink.h"

namespace hollowtype {

// A single-line (stroke) font as its file describes it, in font units, y up,
// the baseline at y = 0 and the glyph's origin at x = 0. Every format (LibreCAD
// .lff, Hershey .jhf, CAD shape .shx) is read into this one model.

// One pen stroke: a polyline through its vertices, each vertex's bulge
// (ArcVertex) giving the piece from it to the next; the last vertex's bulge
// counts only when the stroke is closed.
struct Stroke {
  std::vector<ArcVertex> vertices;
  bool closed = false;
};

struct StrokeGlyph {
  // How far the pen moves on after the glyph, before the font's letter
  // spacing: the right edge of its strokes (LibreCAD), the width between its
  // bounds (Hershey), the pen's end point (shapes).
  long double advance = 0;
  std::vector<Stroke> strokes;
};

struct StrokeFontMetrics {
  std::string name;
  // The height of a capital above the baseline ("above" of a shape font), 0
  // when the format does not say.
  long double capitalHeight = 0;
  // How far the lowest strokes reach below the baseline (a shape font's
  // "below"), 0 when the format does not say.
  long double descent = 0;
  long double letterSpacing = 0;
  // The advance of a blank (LibreCAD); 0 when the font's own blank glyph
  // gives it.
  long double wordSpacing = 0;
  long double lineSpacingFactor = 1;
};

// What the keys of StrokeFont::glyphs are.
enum class GlyphCodes {
  kUnicode,     // code points (LibreCAD, Hershey, a Unicode shape font)
  kSingleByte,  // the bytes of the drawing's code page (a shape font 1.0/1.1)
  kDoubleByte,  // lead byte * 256 + trail byte of the drawing's code page (a big font)
};

// The lead bytes of a big font's double-byte codes: a text byte in one of
// these ranges begins a two-byte code.
struct LeadByteRange {
  unsigned first = 0;
  unsigned last = 0;
};

struct StrokeFont {
  StrokeFontMetrics metrics;
  GlyphCodes codes = GlyphCodes::kUnicode;
  std::vector<LeadByteRange> leadByteRanges;  // big fonts only
  std::map<char32_t, StrokeGlyph> glyphs;
};

}  // namespace hollowtype
