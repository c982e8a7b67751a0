#include "outline/curve_flattening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "outline/glyph_walk.h"
#include "outline/spline_pieces.h"

namespace hollowtype {
namespace {

// The points the walk flattens a contour of one spline run into, after its start.
std::vector<GlyphPoint> Flattened(GlyphPoint start, const std::vector<GlyphPoint>& run, int divisions,
                                  bool cubic = false) {
  CurveContour<GlyphPoint> curves{start, {}};
  if (cubic) {
    AppendCubicSpline(curves, run);
  } else {
    AppendQuadraticSpline(curves, run);
  }
  std::vector<GlyphPoint> points;
  WalkGlyphContours(std::span(&curves, 1), divisions, [&](const ContourPoints& contour) {
    points.assign(contour.Points().begin() + 1, contour.Points().end());
  });
  return points;
}

TEST(SampleQuadratic, SamplesEvenlyInTAndEndsExactlyOnTheEndPoint) {
  ContourPoints contour({0, 0});
  SampleQuadratic({0, 0}, {10, 10}, {20, 0}, 5, contour);
  const std::vector<GlyphPoint> expected = {{0, 0}, {4, 3.2}, {8, 4.8}, {12, 4.8}, {16, 3.2}, {20, 0}};
  ASSERT_EQ(contour.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(contour.Points()[i].x, expected[i].x, 5e-7) << i;
    EXPECT_NEAR(contour.Points()[i].y, expected[i].y, 5e-7) << i;
  }
  EXPECT_EQ(contour.Points().back().x, 20.0);  // t = 1 is the end point exactly
  EXPECT_EQ(contour.Points().back().y, 0.0);
}

TEST(SampleQuadratic, NoSamplesForZeroOrNegativeDivisions) {
  for (int divisions : {0, -3}) {
    ContourPoints contour({0, 0});
    SampleQuadratic({0, 0}, {10, 10}, {20, 0}, divisions, contour);
    EXPECT_EQ(contour.Count(), 1u) << divisions;
  }
}

TEST(SampleQuadratic, SkipsSamplesAlreadyInTheContour) {
  // A piece that returns to the contour's start point does not add it again.
  ContourPoints contour({0, 0});
  contour.Append({20, 0});
  SampleQuadratic({20, 0}, {10, 10}, {0, 0}, 2, contour);
  ASSERT_EQ(contour.Count(), 3u);
  EXPECT_EQ(contour.Points()[2].x, 10.0);
  EXPECT_EQ(contour.Points()[2].y, 5.0);
}

TEST(FlattenQuadraticRun, OneDivisionAddsTheImpliedOnCurvePointsAndTheEnd) {
  const auto points = Flattened({0, 0}, {{10, 20}, {30, 20}, {40, 0}}, 1);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 20.0);  // midway between the two control points
  EXPECT_EQ(points[0].y, 20.0);
  EXPECT_EQ(points[1].x, 40.0);
  EXPECT_EQ(points[1].y, 0.0);
}

TEST(FlattenQuadraticRun, OnePointRunIsAStraightLineToIt) {
  const auto points = Flattened({0, 0}, {{5, 5}}, 5);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], (GlyphPoint{5, 5}));
}

// Runs of every length follow the TrueType reading: every point but the
// last is a control point, with an on-curve point midway between two
// consecutive control points. Each piece's samples are checked against the
// quadratic Bezier of that piece, evaluated independently.
TEST(FlattenQuadraticRun, RunsOfAnyLengthFollowTheImpliedOnCurveReading) {
  for (int n = 2; n <= 24; ++n) {
    std::vector<GlyphPoint> record;
    for (int i = 0; i < n; ++i) record.push_back({10.0 * (i + 1), (i % 2 ? -7.0 : 9.0) + i});
    const GlyphPoint start{0, 0};
    const int divisions = 4;
    const auto points = Flattened(start, record, divisions);
    ASSERT_EQ(points.size(), static_cast<std::size_t>((n - 1) * divisions)) << n;
    GlyphPoint pieceStart = start;
    for (int piece = 0; piece < n - 1; ++piece) {
      const GlyphPoint control = record[piece];
      const GlyphPoint pieceEnd = piece == n - 2 ? record[piece + 1]
                                                 : GlyphPoint{(record[piece].x + record[piece + 1].x) / 2,
                                                              (record[piece].y + record[piece + 1].y) / 2};
      for (int i = 1; i <= divisions; ++i) {
        const double t = static_cast<double>(i) / divisions;
        const double x = (1 - t) * (1 - t) * pieceStart.x + 2 * t * (1 - t) * control.x + t * t * pieceEnd.x;
        const double y = (1 - t) * (1 - t) * pieceStart.y + 2 * t * (1 - t) * control.y + t * t * pieceEnd.y;
        const GlyphPoint got = points[piece * divisions + i - 1];
        EXPECT_NEAR(got.x, x, 1e-9) << "n=" << n << " piece=" << piece << " i=" << i;
        EXPECT_NEAR(got.y, y, 1e-9) << "n=" << n << " piece=" << piece << " i=" << i;
      }
      pieceStart = pieceEnd;
    }
  }
}

TEST(FlattenCubicRun, SamplesEachCubicPieceAndEndsOnItsEndPoints) {
  // Two pieces: (0,0) (0,10) (10,10) (10,0), then (10,-10) (20,-10) (20,0).
  const auto points = Flattened({0, 0}, {{0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}}, 2, true);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].x, 5.0);  // t = 1/2 of the first piece
  EXPECT_EQ(points[0].y, 7.5);
  EXPECT_EQ(points[1].x, 10.0);
  EXPECT_EQ(points[1].y, 0.0);
  EXPECT_EQ(points[2].x, 15.0);
  EXPECT_EQ(points[2].y, -7.5);
  EXPECT_EQ(points[3].x, 20.0);
  EXPECT_EQ(points[3].y, 0.0);
}

TEST(FlattenCubicRun, CubicSamplesLieOnTheCurve) {
  const GlyphPoint p0{3.25, -1.5}, p1{17.75, 40.125}, p2{-9.5, 33.0}, p3{41.0, 2.0};
  const auto points = Flattened(p0, {p1, p2, p3}, 7, true);
  ASSERT_EQ(points.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    const double t = i / 7.0, u = 1 - t;
    const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
    const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
    EXPECT_NEAR(points[i - 1].x, x, 1e-12);
    EXPECT_NEAR(points[i - 1].y, y, 1e-12);
  }
  EXPECT_EQ(points.back().x, p3.x);
  EXPECT_EQ(points.back().y, p3.y);
}

TEST(ContourPoints, FindsExactDuplicatesOnlyAndTreatsSignedZerosAsEqual) {
  ContourPoints contour({0.0, 0.0});
  EXPECT_TRUE(contour.ContainsPoint({-0.0, 0.0}));
  EXPECT_TRUE(contour.Append({1.0, 2.0}));
  EXPECT_FALSE(contour.Append({1.0, 2.0}));
  EXPECT_TRUE(contour.Append({1.0, std::nextafter(2.0, 3.0)}));
  EXPECT_FALSE(contour.ContainsPoint({NAN, 2.0}));
  EXPECT_TRUE(contour.Append({NAN, 2.0}));  // NaN matches nothing, not even itself
  EXPECT_TRUE(contour.Append({NAN, 2.0}));
}

// The table of points seen grows as the contour does, and a restarted
// contour forgets the points of the one before: every point is found once,
// whenever it was appended.
TEST(ContourPoints, EveryPointIsFoundThroughGrowthAndOnlyUntilARestart) {
  ContourPoints contour({0, 0});
  for (int i = 1; i < 1000; ++i) ASSERT_TRUE(contour.Append({static_cast<double>(i), 0.5 * i})) << i;
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(contour.Append({static_cast<double>(i), 0.5 * i})) << i;
  EXPECT_EQ(contour.Count(), 1000u);
  contour.Restart({5, 2.5});
  EXPECT_EQ(contour.Count(), 1u);
  EXPECT_FALSE(contour.ContainsPoint({1, 0.5}));
  EXPECT_TRUE(contour.Append({1, 0.5}));
  EXPECT_FALSE(contour.Append({5, 2.5}));
}

}  // namespace
}  // namespace hollowtype
