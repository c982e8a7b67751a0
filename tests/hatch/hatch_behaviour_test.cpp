// What hatching does to small glyphs, checked on the production code and on
// the literal rule alike (so the rule the production code is compared with is
// itself right). The default GlyphCase has hatch lines at y = 0, 2, 4, ..., 10
// running from x = -200 to 400.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hatch/hatch_harness.h"

namespace hollowtype::test {
namespace {

using Contour = std::vector<DrawingPoint>;

struct Piece {
  double y;
  double from;  // x of the end nearer to the start of the hatch line
  double to;
};

Contour Rectangle(long double x0, long double y0, long double x1, long double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Contour Reversed(Contour c) {
  std::reverse(c.begin(), c.end());
  return c;
}

Contour Rotated(Contour c, std::size_t first) {
  std::rotate(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(first), c.end());
  return c;
}

std::vector<Piece> PiecesOf(const HatchOutcome& outcome) {
  std::vector<Piece> pieces;
  for (const HatchPiece& p : outcome.pieces) {
    EXPECT_EQ(p.a.y, p.b.y);
    pieces.push_back({static_cast<double>(p.a.y), static_cast<double>(p.a.x), static_cast<double>(p.b.x)});
  }
  return pieces;
}

void ExpectPieces(const HatchOutcome& outcome, const std::vector<Piece>& expected) {
  const std::vector<Piece> actual = PiecesOf(outcome);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12);
    EXPECT_NEAR(actual[i].from, expected[i].from, 1e-9);
    EXPECT_NEAR(actual[i].to, expected[i].to, 1e-9);
  }
}

// The pieces as a hatch line running from right to left gives them: each
// starts at its right end, and the rightmost comes first.
std::vector<Piece> Mirrored(std::vector<Piece> pieces) {
  for (Piece& p : pieces) std::swap(p.from, p.to);
  for (auto begin = pieces.begin(); begin != pieces.end();) {
    auto end = std::find_if(begin, pieces.end(), [&](const Piece& p) { return p.y != begin->y; });
    std::reverse(begin, end);
    begin = end;
  }
  return pieces;
}

using Hatcher = HatchOutcome (*)(const GlyphCase&);

class HatchBehaviourTest : public ::testing::TestWithParam<Hatcher> {
 protected:
  HatchOutcome Hatch(const GlyphCase& glyph) const { return GetParam()(glyph); }
};

TEST_P(HatchBehaviourTest, FillsGlyphsByTheEvenOddRule) {
  struct Case {
    const char* what;
    std::vector<Contour> contours;
    std::vector<Piece> expected;
  };
  const Case cases[] = {
      {"square", {Rectangle(1, 1, 9, 9)}, {{2, 1, 9}, {4, 1, 9}, {6, 1, 9}, {8, 1, 9}}},
      {"ring: the hole stays empty",
       {Rectangle(0.5L, 0.5L, 9.5L, 9.5L), Reversed(Rectangle(3, 3, 7, 7))},
       {{2, 0.5, 9.5}, {4, 0.5, 3}, {4, 7, 9.5}, {6, 0.5, 3}, {6, 7, 9.5}, {8, 0.5, 9.5}}},
      {"overlapping contours leave the overlap empty",
       {Rectangle(1, 1, 6, 9), Rectangle(4, 1, 9, 9)},
       {{2, 1, 4}, {2, 6, 9}, {4, 1, 4}, {4, 6, 9}, {6, 1, 4}, {6, 6, 9}, {8, 1, 4}, {8, 6, 9}}},
      {"a square and a point on a hatch line inside it: odd, the line gets nothing",
       {Rectangle(1, 1, 9, 9), {{5, 4}}},
       {{2, 1, 9}, {6, 1, 9}, {8, 1, 9}}},
      {"pieces 0.001 or less long are left out",
       {Rectangle(1, 1, 1.0009L, 9), Rectangle(3, 1, 3.0012L, 9)},
       {{2, 3, 3.0012}, {4, 3, 3.0012}, {6, 3, 3.0012}, {8, 3, 3.0012}}},
      {"no contours", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlyphCase glyph;
    glyph.contours = c.contours;
    ExpectPieces(Hatch(glyph), c.expected);
  }
}

// A hatch line through a vertex counts once where the outline passes through
// the line and twice where it only touches it -- wherever the vertex stands in
// the contour (at its start, where its last segment begins, anywhere else), in
// either direction of travel, and for mirrored lettering too.
TEST_P(HatchBehaviourTest, VerticesOnHatchLines) {
  struct Case {
    const char* what;
    Contour contour;
    std::vector<Piece> expected;
  };
  const double a = 5 - 4 * (1.5 / 3.5);
  const double b = 5 + 4 * (1.5 / 3.5);
  const Case cases[] = {
      {"diamond passing through y = 4 at both sides",
       {{5, 0.5L}, {9, 4}, {5, 7.5L}, {1, 4}},
       {{2, a, b}, {4, 1, 9}, {6, a, b}}},
      {"notch touching y = 4 from above; corners touching y = 8 from below",
       {{1, 1}, {9, 1}, {9, 8}, {5, 4}, {1, 8}},
       {{2, 1, 9}, {4, 1, 5}, {4, 5, 9}, {6, 1, 3}, {6, 7, 9}}},
      {"peak touching y = 4 from below; horizontal edge on y = 8",
       {{1, 1}, {5, 4}, {9, 1}, {9, 8}, {1, 8}},
       {{2, 1, 7.0 / 3}, {2, 23.0 / 3, 9}, {4, 1, 5}, {4, 5, 9}, {6, 1, 9}, {8, 1, 9}}},
      {"horizontal edges on y = 4 and y = 8: one crossing at each end",
       {{1, 1}, {9, 1}, {9, 4}, {6, 4}, {6, 8}, {1, 8}},
       {{2, 1, 9}, {6, 1, 6}, {8, 1, 6}}},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      for (std::size_t first = 0; first < c.contour.size(); ++first) {
        for (double widthFactor : {1.0, -1.0}) {
          SCOPED_TRACE(::testing::Message() << c.what << (reversed ? ", reversed" : "") << ", starting at vertex "
                                            << first << ", width factor " << widthFactor);
          GlyphCase glyph;
          glyph.widthFactor = widthFactor;
          glyph.contours = {Rotated(reversed ? Reversed(c.contour) : c.contour, first)};
          ExpectPieces(Hatch(glyph), widthFactor > 0 ? c.expected : Mirrored(c.expected));
        }
      }
    }
  }
}

TEST_P(HatchBehaviourTest, HorizontalEdgeOnAHatchLineIsCrossedAtBothEnds) {
  GlyphCase glyph;
  glyph.contours = {{{1, 1}, {9, 1}, {9, 4}, {6, 4}, {6, 8}, {1, 8}}};
  std::vector<double> onLine4;
  for (const RecordedCrossing& c : Hatch(glyph).crossings) {
    if (c.line == 2) onLine4.push_back(static_cast<double>(c.point.x));
  }
  ASSERT_EQ(onLine4.size(), 3u);
  EXPECT_NEAR(onLine4[0], 9, 1e-9);
  EXPECT_NEAR(onLine4[1], 6, 1e-9);
  EXPECT_NEAR(onLine4[2], 1, 1e-9);
}

TEST_P(HatchBehaviourTest, TouchingVertexIsRecordedTwiceAndGivesNoPiece) {
  GlyphCase glyph;
  glyph.contours = {{{5, 2}, {9, 6}, {9, 9}, {1, 9}, {1, 6}}};  // a bowl whose lowest vertex touches y = 2
  std::vector<ExtendedPoint> onLine2;
  for (const RecordedCrossing& c : Hatch(glyph).crossings) {
    if (c.line == 1) onLine2.push_back(c.point);
  }
  ASSERT_EQ(onLine2.size(), 2u);
  EXPECT_NEAR(static_cast<double>(onLine2[0].x), 5, 1e-9);
  EXPECT_NEAR(static_cast<double>(onLine2[1].x), 5, 1e-9);
  ExpectPieces(Hatch(glyph), {{4, 3, 7}, {6, 1, 9}, {8, 1, 9}});
}

// The vertex rule looks at the crossing recorded just before, even when another
// contour recorded it: here the second contour's vertex at (5, 4) coincides with
// the first contour's apex there, the probe tells it the outline passes through,
// and it is not recorded at all -- leaving line y = 4 with an odd count.
TEST_P(HatchBehaviourTest, VertexRuleSeesTheCrossingRecordedJustBeforeEvenFromAnotherContour) {
  GlyphCase glyph;
  glyph.contours = {{{1, 3}, {5, 4}, {1, 3.8L}}, {{9, 5}, {9, 4.5L}, {5, 4}, {9, 3.5L}}};
  const HatchOutcome outcome = Hatch(glyph);
  ASSERT_EQ(outcome.crossings.size(), 3u);
  const double expectedX[] = {5, 5, 9};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outcome.crossings[i].line, 2);
    EXPECT_NEAR(static_cast<double>(outcome.crossings[i].point.x), expectedX[i], 1e-9);
  }
  EXPECT_TRUE(outcome.pieces.empty());
}

// A contour of one point is a vertical piece 0.00001 above and below it.
TEST_P(HatchBehaviourTest, SinglePointContourIsCrossedWithinTheExtension) {
  struct Case {
    long double y;
    bool crossed;
  };
  const Case cases[] = {{4, true}, {4.000009L, true}, {3.999991L, true}, {4.000011L, false}, {3.999989L, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.y));
    GlyphCase glyph;
    glyph.contours = {{{5, c.y}}};
    const HatchOutcome outcome = Hatch(glyph);
    EXPECT_TRUE(outcome.pieces.empty());
    if (!c.crossed) {
      EXPECT_TRUE(outcome.crossings.empty());
      continue;
    }
    ASSERT_EQ(outcome.crossings.size(), 1u);
    EXPECT_EQ(outcome.crossings[0].line, 2);
    EXPECT_NEAR(static_cast<double>(outcome.crossings[0].point.x), 5, 1e-9);
    EXPECT_EQ(outcome.crossings[0].point.y, 4.0L);
  }
}

TEST_P(HatchBehaviourTest, HatchLineFamiliesForTheSignsAndSizeOfTheHeight) {
  struct Case {
    const char* what;
    HatchInput input;
    double penY;
    Contour contour;
    std::vector<Piece> expected;
  };
  const Case cases[] = {
      {"N = 0: one line at pen.y - P", {1, 2}, 10, Rectangle(1, 5, 9, 11), {{8, 1, 9}}},
      {"negative height: lines below the baseline, line 0 highest",
       {-6, 2},
       0,
       Rectangle(1, -9, 9, -1),
       {{-2, 1, 9}, {-4, 1, 9}, {-6, 1, 9}, {-8, 1, 9}}},
      {"negative pitch: the same lines as the positive pitch",
       {6, -2},
       0,
       Rectangle(1, 1, 9, 9),
       {{2, 1, 9}, {4, 1, 9}, {6, 1, 9}, {8, 1, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlyphCase glyph;
    glyph.input = c.input;
    glyph.penY = c.penY;
    glyph.contours = {c.contour};
    ExpectPieces(Hatch(glyph), c.expected);
  }
}

TEST_P(HatchBehaviourTest, CrossingsBeyondTheEndsOfTheHatchLineAreMissed) {
  GlyphCase glyph;
  glyph.scale = 0.01;  // hatch lines from x = -2 to 4
  glyph.contours = {Rectangle(-3, 1, 3, 5)};
  ExpectPieces(Hatch(glyph), {});  // only x = 3 is found: odd
  glyph.contours = {Rectangle(-3, 1, 3, 5), Rectangle(3.5L, 1, 6, 5)};
  ExpectPieces(Hatch(glyph), {{2, 3, 3.5}, {4, 3, 3.5}});  // x = 3 and 3.5 are found and joined
}

INSTANTIATE_TEST_SUITE_P(Production, HatchBehaviourTest, ::testing::Values(&HatchWithProduction));
INSTANTIATE_TEST_SUITE_P(LiteralRule, HatchBehaviourTest, ::testing::Values(&HatchWithLiteralRule));

}  // namespace
}  // namespace hollowtype::test
