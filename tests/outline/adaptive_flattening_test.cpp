#include "outline/adaptive_flattening.h"

#include <gtest/gtest.h>

#include <cmath>

#include "outline/fixture_glyphs.h"
#include "outline/glyph_walk.h"

namespace hollowtype {
namespace {

using Piece = CurvePiece<DrawingPoint>;

DrawingPoint Bezier(const DrawingPoint& p0, const Piece& piece, long double t) {
  const long double s = 1 - t;
  if (piece.kind == PieceKind::kQuadratic) {
    return {s * s * p0.x + 2 * s * t * piece.control1.x + t * t * piece.end.x,
            s * s * p0.y + 2 * s * t * piece.control1.y + t * t * piece.end.y};
  }
  return {
      s * s * s * p0.x + 3 * s * s * t * piece.control1.x + 3 * s * t * t * piece.control2.x + t * t * t * piece.end.x,
      s * s * s * p0.y + 3 * s * s * t * piece.control1.y + 3 * s * t * t * piece.control2.y + t * t * t * piece.end.y};
}

long double DistanceToPolyline(const DrawingPoint& p, const std::vector<DrawingPoint>& points) {
  long double best = INFINITY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DrawingPoint& a = points[i];
    const DrawingPoint& b = points[(i + 1) % points.size()];
    const long double dx = b.x - a.x, dy = b.y - a.y;
    const long double length2 = dx * dx + dy * dy;
    const long double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L) : 0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return best;
}

struct CurveCase {
  const char* name;
  Piece piece;
};

// A closed contour of one curve from the origin and back in a straight line:
// the curve, sampled finely, stays within the tolerance of the result and
// the result's points lie on the curve; one step fewer would not do.
TEST(FlattenWithin, EveryPieceWithinTheToleranceWithTheLeastSteps) {
  const DrawingPoint start{0, 0};
  const CurveCase cases[] = {
      {"gentle quadratic", {PieceKind::kQuadratic, {50, 3}, {}, {100, 0}}},
      {"sharp quadratic", {PieceKind::kQuadratic, {50, 80}, {}, {100, 0}}},
      {"lopsided quadratic", {PieceKind::kQuadratic, {95, 40}, {}, {100, 0}}},
      {"cubic with an inflection", {PieceKind::kCubic, {30, 60}, {70, -60}, {100, 0}}},
      {"cubic loop", {PieceKind::kCubic, {120, 80}, {-20, 80}, {100, 0}}},
  };
  for (const long double tolerance : {0.5L, 0.01L}) {
    for (const CurveCase& c : cases) {
      const FlatContour flat = FlattenWithin({start, {c.piece}}, tolerance);
      long double worst = 0;
      for (int i = 0; i <= 4000; ++i)
        worst = std::max(worst, DistanceToPolyline(Bezier(start, c.piece, i / 4000.0L), flat.points));
      EXPECT_LE(worst, tolerance) << c.name << " " << static_cast<double>(tolerance);
      const std::int64_t steps = StepsWithin(start, c.piece, tolerance);
      EXPECT_EQ(flat.points.size(), static_cast<std::size_t>(steps) + 1) << c.name;
    }
  }
  // More points where the curve bends more.
  EXPECT_GT(StepsWithin(start, cases[1].piece, 0.01L), 3 * StepsWithin(start, cases[0].piece, 0.01L));
}

TEST(FlattenWithin, StraightPiecesStayWholeAndEndInCorners) {
  // A slot: two straight sides joined by two half round ends (two quadratic
  // pieces each, meeting smoothly).
  const CurveContour<DrawingPoint> slot{{0, 0},
                                        {{PieceKind::kLine, {}, {}, {100, 0}},
                                         {PieceKind::kQuadratic, {110, 0}, {}, {110, 10}},
                                         {PieceKind::kQuadratic, {110, 20}, {}, {100, 20}},
                                         {PieceKind::kLine, {}, {}, {0, 20}},
                                         {PieceKind::kQuadratic, {-10, 20}, {}, {-10, 10}},
                                         {PieceKind::kQuadratic, {-10, 0}, {}, {0, 0}}}};
  const FlatContour flat = FlattenWithin(slot, 0.01L);
  ASSERT_EQ(flat.points.size(), flat.corners.size());
  std::size_t longSides = 0;
  for (std::size_t i = 0; i < flat.points.size(); ++i) {
    const DrawingPoint& a = flat.points[i];
    const DrawingPoint& b = flat.points[(i + 1) % flat.points.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) == 100) {
      ++longSides;
      EXPECT_TRUE(flat.corners[i] && flat.corners[(i + 1) % flat.points.size()]) << i;
    }
    // The joins in the middle of the round ends are smooth.
    if ((a.x == 110 || a.x == -10) && a.y == 10) {
      EXPECT_FALSE(flat.corners[i]) << i;
    }
  }
  EXPECT_EQ(longSides, 2u);
}

TEST(SplinePieces, GivesThePiecesAsTheFontDrawsThem) {
  const std::vector<CurveContour<GlyphPoint>> contours = test::OutlineContours()
                                                             .Contour(0, 0)
                                                             .Line({{40, 0}})
                                                             .QSpline({{60, 0}, {60, 20}, {40, 40}})
                                                             .CSpline({{20, 40}, {0, 30}, {0, 20}})
                                                             .Contours();
  ASSERT_EQ(contours.size(), 1u);
  const auto& pieces = contours[0].pieces;
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].kind, PieceKind::kLine);
  EXPECT_EQ(pieces[1].kind, PieceKind::kQuadratic);
  EXPECT_EQ(pieces[1].end.x, 60);  // the on-curve point midway between two control points
  EXPECT_EQ(pieces[1].end.y, 10);
  EXPECT_EQ(pieces[2].end.y, 40);
  EXPECT_EQ(pieces[3].kind, PieceKind::kCubic);
  EXPECT_EQ(pieces[3].control2.y, 30);
}

// A run the font got wrong still reaches its last point: cubic points left
// over after the last whole piece, and a quadratic run of one point, are
// reached in a straight line.
TEST(SplinePieces, PointsLeftOverAreReachedInAStraightLine) {
  const std::vector<CurveContour<GlyphPoint>> contours = test::OutlineContours()
                                                             .Contour(0, 0)
                                                             .CSpline({{0, 10}, {10, 10}, {10, 0}, {20, 5}, {30, 0}})
                                                             .QSpline({{40, 0}})
                                                             .Contours();
  ASSERT_EQ(contours.size(), 1u);
  const auto& pieces = contours[0].pieces;
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].kind, PieceKind::kCubic);
  EXPECT_EQ(pieces[1].kind, PieceKind::kLine);
  EXPECT_EQ(pieces[1].end, (GlyphPoint{30, 0}));
  EXPECT_EQ(pieces[2].kind, PieceKind::kLine);
  EXPECT_EQ(pieces[2].end, (GlyphPoint{40, 0}));
}

}  // namespace
}  // namespace hollowtype
