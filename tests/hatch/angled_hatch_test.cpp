#include "hatch/angled_hatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hatch/hatch_family.h"

namespace hollowtype {
namespace {

using Contour = std::vector<ArcVertex>;

Contour Polygon(std::initializer_list<DrawingPoint> points) {
  Contour contour;
  for (const DrawingPoint& p : points) contour.push_back({p, 0});
  return contour;
}

std::vector<HatchPiece> Fill(const std::vector<Contour>& contours, const HatchLines& lines) {
  std::vector<HatchPiece> pieces;
  FillEvenOdd(contours, lines,
              [&](std::span<const HatchPiece> some) { pieces.insert(pieces.end(), some.begin(), some.end()); });
  return pieces;
}

long double Length(const HatchPiece& p) { return std::hypot(p.to.x - p.from.x, p.to.y - p.from.y); }

// The hatch of a region with lines `spacing` apart: its length times the
// spacing is about the region's area.
long double CoveredArea(const std::vector<HatchPiece>& pieces, long double spacing) {
  long double length = 0;
  for (const HatchPiece& p : pieces) length += Length(p);
  return length * spacing;
}

TEST(HatchLinesAt, AtZeroDegreesTheLinesOfAGlyphAtTheOrigin) {
  const HatchInput input{10, 2};
  const HatchLines lines = HatchLinesAt(input, 0);
  const HatchFamily family = MakeHatchFamily(input, 0, 0, 1, 1);
  for (std::int32_t u = 0; u < family.LineCount(); ++u) {
    const long double height = HatchLineHeight(family, u);
    const long double k = (height - lines.offset) / lines.spacing;
    EXPECT_NEAR(static_cast<double>(k), std::nearbyint(static_cast<double>(k)), 1e-12) << u;
  }
  EXPECT_EQ(lines.cos, 1);
  EXPECT_EQ(lines.sin, 0);
  EXPECT_EQ(HatchLinesAt(input, 90).cos, 0);  // quarter turns are exact
  EXPECT_EQ(HatchLinesAt(input, -90).sin, -1);
  EXPECT_THROW(HatchLinesAt({10, 0}, 30), HatchParameterError);
}

TEST(FillEvenOdd, SquareWithAHoleAtAnyAngle) {
  // 20 x 20 with an 8 x 8 hole: 336 square units.
  const std::vector<Contour> ring{Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}),
                                  Polygon({{6, 6}, {6, 14}, {14, 14}, {14, 6}})};
  for (const double angle : {0.0, 17.0, 45.0, 90.0, 123.0, 180.0, 301.5}) {
    const HatchLines lines = HatchLinesAt({200, 0.25}, angle);
    const std::vector<HatchPiece> pieces = Fill(ring, lines);
    EXPECT_NEAR(static_cast<double>(CoveredArea(pieces, lines.spacing)), 336, 6) << angle;
    for (const HatchPiece& p : pieces) {
      // Along the lines' direction, nowhere inside the hole.
      const long double dx = p.to.x - p.from.x, dy = p.to.y - p.from.y;
      EXPECT_NEAR(static_cast<double>(dx * lines.sin - dy * lines.cos), 0, 1e-9) << angle;
      EXPECT_GT(dx * lines.cos + dy * lines.sin, 0) << angle;
      const DrawingPoint middle{(p.from.x + p.to.x) / 2, (p.from.y + p.to.y) / 2};
      EXPECT_FALSE(middle.x > 6.001L && middle.x < 13.999L && middle.y > 6.001L && middle.y < 13.999L) << angle;
      // A whole number of pitches from the family's first line.
      const long double k = (p.from.y * lines.cos - p.from.x * lines.sin - lines.offset) / lines.spacing;
      EXPECT_NEAR(static_cast<double>(k), std::nearbyint(static_cast<double>(k)), 1e-9) << angle;
    }
  }
}

TEST(FillEvenOdd, LinesThroughVerticesCountThemOnceOrTwice) {
  // A diamond whose four vertices lie on lines (spacing 1, offset 0): the line
  // through the top and bottom vertices gives nothing, the middle one the
  // whole width.
  const std::vector<Contour> diamond{Polygon({{0, -2}, {2, 0}, {0, 2}, {-2, 0}})};
  HatchLines lines;
  lines.spacing = 1;
  lines.offset = 0;
  const std::vector<HatchPiece> pieces = Fill(diamond, lines);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].from.y, -1);
  EXPECT_EQ(pieces[1].from.x, -2);
  EXPECT_EQ(pieces[1].to.x, 2);
  EXPECT_EQ(pieces[2].from.y, 1);
}

TEST(FillEvenOdd, HatchLinesEndOnTheArcs) {
  // A circle of two half circles, centre (3, 4), radius 5, and a
  // quarter-circle bite out of a square.
  const std::vector<Contour> circle{{{{-2, 4}, 1}, {{8, 4}, 1}}};
  for (const double angle : {0.0, 33.0, 90.0}) {
    const HatchLines lines = HatchLinesAt({200, 0.3}, angle);
    const std::vector<HatchPiece> pieces = Fill(circle, lines);
    for (const HatchPiece& p : pieces) {
      for (const DrawingPoint& end : {p.from, p.to}) {
        EXPECT_NEAR(static_cast<double>(std::hypot(end.x - 3, end.y - 4)), 5, 1e-9) << angle;
      }
    }
    EXPECT_NEAR(static_cast<double>(CoveredArea(pieces, lines.spacing)), 25 * 3.14159265358979, 2) << angle;
  }
  // The bite turns clockwise: bulge < 0.
  const std::vector<Contour> bitten{
      {{{0, 0}, 0}, {{6, 0}, 0}, {{6, 2}, -0.41421356237309503}, {{2, 6}, 0}, {{0, 6}, 0}}};
  const HatchLines lines = HatchLinesAt({200, 0.1}, 0);
  const long double area = 36 - 3.14159265358979L * 4 * 4 / 4;
  EXPECT_NEAR(static_cast<double>(CoveredArea(Fill(bitten, lines), lines.spacing)), static_cast<double>(area), 0.7);
}

}  // namespace
}  // namespace hollowtype
