#pragma once

// Test helper: a glyph's outline written as the runs of points a font's
// contours are made of (lines, quadratic and cubic spline runs), turned into
// the contours of pieces the glyph canvas gives (outline/spline_pieces.h).

#include <cstdint>
#include <ostream>
#include <vector>

#include "outline/glyph_source.h"

namespace hollowtype {

// gtest prints these in a failure's message.
void PrintTo(const CurvePiece<GlyphPoint>& piece, std::ostream* os);
void PrintTo(const CurveContour<GlyphPoint>& contour, std::ostream* os);

namespace test {

using Pt = GlyphPoint;
using Curves = std::vector<CurveContour<GlyphPoint>>;

enum class RunKind { kLine, kQuadratic, kCubic };

struct Record {
  RunKind type = RunKind::kLine;
  std::vector<Pt> points;
};

struct Contour {
  Pt start;
  std::vector<Record> records;
};

Record Line(std::vector<Pt> points);
Record QSpline(std::vector<Pt> points);
Record CSpline(std::vector<Pt> points);

// The contours of pieces the runs make.
Curves CurvesOf(const std::vector<Contour>& contours);

// Loads the glyph of `code` and returns its contours; fails the test when the
// glyph has no outline form.
Curves QueryOutline(GlyphSource& source, std::uint32_t code);

}  // namespace test
}  // namespace hollowtype
