// The glyph canvas on the test fonts (tests/fonts): face lookup, the
// contours of pieces, scaling to the 200-pixel cell, advance widths and
// synthetic styles.

#include "fonts/glyph_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "expected_outline.h"
#include "fonts/cell_scale.h"
#include "fonts/test_fonts.h"

namespace hollowtype {
namespace {

namespace tf = test_fonts;
using test::Contour;
using test::CSpline;
using test::Curves;
using test::CurvesOf;
using test::Line;
using test::Pt;
using test::QSpline;
using test::QueryOutline;

class GlyphCanvasTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The test families have to be registered before
  // a canvas looks one up by name, or the lookup would settle on some other font.
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }

  // Builds a fresh canvas for each call, so no face or glyph carries over from an earlier one.
  // Tests about reuse or switching fonts hold a canvas of their own instead.
  static Curves Outline(const char* family, char32_t code, bool bold = false, bool italic = false) {
    GlyphCanvas canvas(CanvasFont{family, bold, italic});
    return QueryOutline(canvas, code);
  }

  // Turns 16.16 fixed-point values into glyph units: 65536 is 1.0, so 6553600 gives 100. Dividing
  // by a power of two is exact in a double, which lets the results be compared with EXPECT_EQ.
  static Pt FromFixed(Fixed x, Fixed y) { return Pt{x / 65536.0, y / 65536.0}; }

  // Highest y among the starts, ends and control points. On a curve a control point can lie above
  // the drawn line, so this bounds the shape from above and equals its top only where an end point
  // is highest. Without contours the result is minus infinity.
  static double Top(const Curves& contours) {
    double top = -std::numeric_limits<double>::infinity();
    for (const CurveContour<GlyphPoint>& c : contours) {
      top = std::max(top, c.start.y);
      for (const CurvePiece<GlyphPoint>& piece : c.pieces) {
        top = std::max(top, piece.end.y);
        // A line has no control points and a quadratic piece has one, so each control is read only
        // for the kinds that use it; a leftover value in the other fields cannot raise the result.
        if (piece.kind != PieceKind::kLine) top = std::max(top, piece.control1.y);
        if (piece.kind == PieceKind::kCubic) top = std::max(top, piece.control2.y);
      }
    }
    return top;
  }
};

TEST_F(GlyphCanvasTest, FamiliesResolveToTheirFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {tf::kLinesFamily, "ht_test_lines.ttf"},
      {tf::kBelowFamily, "ht_test_below.ttf"},
      {tf::kCubicFamily, "ht_test_cubic.otf"},
      {tf::kNoOs2Family, "ht_test_noos2.ttf"},
  };
  for (const auto& [family, file] : cases) {
    GlyphCanvas canvas(CanvasFont{family});
    // Only the file name is compared, since the directory depends on where the tests were built.
    EXPECT_EQ(canvas.ResolvedFile().filename(), file) << family;
  }
}

TEST_F(GlyphCanvasTest, LineOnlyGlyphIsOneLineRunPerContour) {
  // The edge from the last point back to the start is straight and therefore not listed: the outer
  // contour has eight vertices but seven line pieces.
  const std::vector<Contour> expected = {
      {{0, 0}, {Line({{70, 140}, {90, 140}, {160, 0}, {130, 0}, {110, 40}, {50, 40}, {30, 0}})}},
      {{60, 60}, {Line({{100, 60}, {80, 110}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kA), CurvesOf(expected));
}

TEST_F(GlyphCanvasTest, PathThroughTheSameVertexTwiceKeepsBothVisits) {
  // (50, 70) is both the start and the fourth vertex. Dropping or merging repeated points would
  // cut the figure in two or lose one of its halves.
  const std::vector<Contour> expected = {
      {{50, 70}, {Line({{10, 140}, {90, 140}, {50, 70}, {90, 0}, {10, 0}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kFigureEight), CurvesOf(expected));
}

TEST_F(GlyphCanvasTest, SplineRunOfEveryLengthIsReadAsOneRun) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  // A run of n control points makes n quadratic pieces, with an implied on-curve point midway
  // between neighbouring controls. For n = 2 the controls (10, 110) and (20, 100) meet at (15,
  // 105), and the run ends at (30, 0).
  for (int n = 1; n <= tf::kMaxSplineRun; ++n) {
    std::vector<Pt> run;
    for (int k = 1; k <= n; ++k) run.push_back(Pt{10.0 * k, 100.0 + 10 * (k % 2)});
    // The on-curve end lies on the baseline, so the way back to the origin is a straight closing
    // edge and adds no piece.
    run.push_back(Pt{10.0 * (n + 1), 0});
    const std::vector<Contour> expected = {{{0, 0}, {QSpline(run)}}};
    EXPECT_EQ((QueryOutline(canvas, tf::SplineRunGlyph(n))), CurvesOf(expected)) << "run of " << n;
  }
}

TEST_F(GlyphCanvasTest, GlyphWithHoleHasBothContoursInFontOrder) {
  // The real on-curve points split each ring into four runs of one control each. The outer ring
  // goes clockwise and the inner one counter-clockwise; both directions must survive, as well as
  // the order.
  const std::vector<Contour> expected = {
      {{80, 0},
       {QSpline({{10, 0}, {10, 70}}), QSpline({{10, 140}, {80, 140}}), QSpline({{150, 140}, {150, 70}}),
        QSpline({{150, 0}, {80, 0}})}},
      {{80, 30},
       {QSpline({{110, 30}, {110, 70}}), QSpline({{110, 110}, {80, 110}}), QSpline({{50, 110}, {50, 70}}),
        QSpline({{50, 30}, {80, 30}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kQuadraticO), CurvesOf(expected));
}

TEST_F(GlyphCanvasTest, ContourStoredWithControlPointsFirstStartsOnCurve) {
  // The start moves to the on-curve point (140, 0), and the control points (0, 140) and (140, 140)
  // come last, as the curve that closes the contour there.
  const std::vector<Contour> expected = {
      {{140, 0}, {Line({{0, 0}}), QSpline({{0, 140}, {140, 140}, {140, 0}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kOffCurveStart), CurvesOf(expected));
}

TEST_F(GlyphCanvasTest, ContourOfControlPointsOnlyStartsAtImpliedPoint) {
  // With no on-curve point to begin at, the start is the midpoint of the controls (0, 0) and (0,
  // 140), which is (0, 70). The run has to return to that same point.
  const std::vector<Contour> expected = {
      {{0, 70}, {QSpline({{0, 140}, {140, 140}, {140, 0}, {0, 0}, {0, 70}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kAllOffCurve), CurvesOf(expected));
}

TEST_F(GlyphCanvasTest, CubicOutlinesGiveCubicPieces) {
  // Each cubic piece takes three points, two controls and an end, so the six points of the bowl
  // are two pieces meeting at (150, 70).
  const std::vector<Contour> d = {
      {{10, 0},
       {Line({{60, 0}}), CSpline({{120, 0}, {150, 40}, {150, 70}, {150, 100}, {120, 140}, {60, 140}}),
        Line({{10, 140}})}},
  };
  EXPECT_EQ(Outline(tf::kCubicFamily, tf::kCubicD), CurvesOf(d));

  // Twelve points make four pieces per ring. The last end repeats the start because a curved
  // closing is a piece of its own, unlike a straight one.
  const std::vector<Contour> o = {
      {{80, 0},
       {CSpline({{120, 0},
                 {150, 30},
                 {150, 70},
                 {150, 110},
                 {120, 140},
                 {80, 140},
                 {40, 140},
                 {10, 110},
                 {10, 70},
                 {10, 30},
                 {40, 0},
                 {80, 0}})}},
      {{80, 30},
       {CSpline({{60, 30},
                 {50, 50},
                 {50, 70},
                 {50, 90},
                 {60, 110},
                 {80, 110},
                 {100, 110},
                 {110, 90},
                 {110, 70},
                 {110, 50},
                 {100, 30},
                 {80, 30}})}},
  };
  EXPECT_EQ(Outline(tf::kCubicFamily, tf::kCubicO), CurvesOf(o));
}

// One glyph record reused for glyph after glyph (as the Create run reuses
// it) holds exactly the last glyph's data: a long outline followed by a short
// one or a blank leaves nothing of the earlier glyph behind.
TEST_F(GlyphCanvasTest, ReusedRecordHoldsOnlyTheLastGlyph) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  const Curves a = QueryOutline(canvas, tf::kA);
  const Curves o = QueryOutline(canvas, tf::kQuadraticO);
  // A's first contour has more pieces than O's, O's second more than A's.
  ASSERT_GT(a.at(0).pieces.size(), o.at(0).pieces.size());
  // Together the two assertions make sure that changing between the glyphs shrinks one contour
  // while the other grows: 7 pieces against 4 in the first, 2 against 4 in the second. Without
  // that, stale pieces could go unnoticed.
  ASSERT_LT(a.at(1).pieces.size(), o.at(1).pieces.size());

  GlyphRecord glyph;
  canvas.LoadGlyph(tf::kQuadraticO, glyph);
  canvas.LoadGlyph(tf::kA, glyph);
  EXPECT_EQ(glyph.contours, a);
  canvas.LoadGlyph(tf::kQuadraticO, glyph);
  EXPECT_EQ(glyph.contours, o);
  // The O shares the advance of the A in this font, hence the constant.
  EXPECT_EQ(glyph.advance, tf::kAAdvance);
  canvas.LoadGlyph(tf::kSpace, glyph);
  // A blank counts as having an outline, one with zero contours; that is different from a glyph
  // with no outline form, which would make QueryOutline fail the test.
  EXPECT_TRUE(glyph.hasOutline);
  EXPECT_TRUE(glyph.contours.empty());
  EXPECT_EQ(glyph.advance, tf::kSpaceAdvance);
}

TEST_F(GlyphCanvasTest, BlanksHaveNoOutlineButAdvance) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  EXPECT_TRUE(QueryOutline(canvas, tf::kSpace).empty());
  EXPECT_TRUE(QueryOutline(canvas, tf::kIdeographicSpace).empty());
  EXPECT_EQ(canvas.CharWidth(tf::kSpace), tf::kSpaceAdvance);
  EXPECT_EQ(canvas.CharWidth(tf::kIdeographicSpace), tf::kIdeographicSpaceAdvance);
}

TEST_F(GlyphCanvasTest, CodeWithoutGlyphGivesTheDefaultGlyphWithFallbackOff) {
  const std::vector<Contour> notdef = {
      {{10, 0}, {Line({{10, 120}, {110, 120}, {110, 0}})}},
      {{30, 20}, {Line({{90, 20}, {90, 100}, {30, 100}})}},
  };
  // Fallback is turned off so that an installed font having one of these codes cannot answer in
  // place of the default glyph.
  GlyphCanvas canvas(CanvasFont{.faceName = tf::kLinesFamily, .fallback = false});
  // A letter the font lacks, a lone surrogate, the last code point.
  for (std::uint32_t code : {std::uint32_t{tf::kMissing}, 0xD83Du, 0x10FFFFu}) {
    EXPECT_EQ((QueryOutline(canvas, code)), CurvesOf(notdef)) << std::hex << code;
    EXPECT_EQ(canvas.CharWidth(code), tf::kNotdefAdvance);
  }
}

TEST_F(GlyphCanvasTest, CodePointBeyondTheBmp) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  const std::vector<Contour> expected = {{{20, 0}, {Line({{100, 160}, {180, 0}})}}};
  EXPECT_EQ((QueryOutline(canvas, tf::kBeyondBmp)), CurvesOf(expected));
  EXPECT_EQ(canvas.CharWidth(tf::kBeyondBmp), tf::kBeyondBmpAdvance);
}

TEST_F(GlyphCanvasTest, AdvanceWidths) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  EXPECT_EQ(canvas.CharWidth(tf::kA), tf::kAAdvance);
  EXPECT_EQ(canvas.CharWidth(tf::kLineOnly), tf::kLineOnlyAdvance);
  EXPECT_EQ(canvas.CharWidth(tf::SplineRunGlyph(16)), 180);
  EXPECT_EQ(canvas.CharWidth(tf::kZeroAdvance), 0);
  // The accent lies wholly left of the origin. Its negative x values are kept as they are, neither
  // clipped nor shifted to begin at zero.
  const std::vector<Contour> accent = {{{-60, 150}, {Line({{-40, 180}, {-20, 150}})}}};
  EXPECT_EQ((QueryOutline(canvas, tf::kZeroAdvance)), CurvesOf(accent));
}

// Each font's hhea ascender/descender differ from its usWinAscent/Descent, and
// the CFF font's em is 1000: only the win metrics give these heights.
TEST_F(GlyphCanvasTest, WinAscentPlusDescentSpanTheCell) {
  EXPECT_EQ(Top(Outline(tf::kLinesFamily, tf::kA)), tf::kLinesATop);
  EXPECT_EQ(Top(Outline(tf::kCubicFamily, tf::kA)), tf::kCubicATop);
  EXPECT_EQ(Top(Outline(tf::kBelowFamily, tf::kA)), tf::kBelowATop);
  GlyphCanvas cubic(CanvasFont{tf::kCubicFamily});
  EXPECT_EQ(cubic.CharWidth(tf::kA), tf::kAAdvance);
}

// Without an OS/2 table, hhea ascender 200 - descender -50 = 250 font units
// span the 200 pixels: a scale of 0.8, with coordinates off the pixel grid.
TEST_F(GlyphCanvasTest, HheaSpansTheCellWithoutOs2) {
  GlyphCanvas canvas(CanvasFont{tf::kNoOs2Family});
  // -1 unit = -52428.8 (rounded away from zero), 3 units = 157286.4,
  // 125 units = 100 pixels.
  const Pt lowerLeft = FromFixed(-52429, 0);
  const std::vector<Contour> expected = {
      {lowerLeft, {Line({FromFixed(-52429, 6553600), FromFixed(157286, 6553600), FromFixed(157286, 0)})}},
  };
  EXPECT_EQ((QueryOutline(canvas, tf::kNoOs2Bar)), CurvesOf(expected));

  EXPECT_EQ(canvas.CharWidth(tf::kNoOs2Bar), 6);  // 7 * 0.8 = 5.6
  // 128 pixels at a scale of 0.8 are 160 font units, and the top of 100 below is 125 units.
  EXPECT_EQ(canvas.CharWidth(tf::kA), 128);
  EXPECT_EQ(Top((QueryOutline(canvas, tf::kA))), 100);
}

TEST_F(GlyphCanvasTest, SetFontSwitchesTheFace) {
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily});
  EXPECT_EQ(Top((QueryOutline(canvas, tf::kA))), tf::kLinesATop);
  // The same character is asked for before and after the switch, so a glyph kept from the old face
  // would show up as the wrong height.
  canvas.SetFont(CanvasFont{tf::kCubicFamily});
  EXPECT_EQ(canvas.Font().faceName, tf::kCubicFamily);
  EXPECT_EQ(Top((QueryOutline(canvas, tf::kA))), tf::kCubicATop);
}

// The test family has no italic: the oblique is a shear x += 0.2 y about the
// baseline, and the advance stays.
TEST_F(GlyphCanvasTest, SyntheticItalicShearsAboutTheBaseline) {
  // Each x gains a fifth of its y: (10, 140) becomes (38, 140) and (100, 30) becomes (106, 30),
  // while points on the baseline such as (100, 0) stay put.
  const std::vector<Contour> expected = {
      {{10, 0}, {Line({{38, 140}, {68, 140}, {46, 30}, {106, 30}, {100, 0}})}},
  };
  EXPECT_EQ(Outline(tf::kLinesFamily, tf::kLineOnly, false, true), CurvesOf(expected));
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily, false, true});
  EXPECT_EQ(canvas.CharWidth(tf::kLineOnly), tf::kLineOnlyAdvance);
}

// The test family has no bold: the outline grows by em / 24 (8.33 units) to the
// right and up, its lower-left corner stays, and the advance widens alike.
TEST_F(GlyphCanvasTest, SyntheticBoldEmboldensAndWidens) {
  const Curves bold = Outline(tf::kLinesFamily, tf::kLineOnly, true, false);
  ASSERT_EQ(bold.size(), 1u);
  // Six vertices give five pieces, as the straight closing edge is left implied.
  ASSERT_EQ(bold[0].pieces.size(), 5u);
  for (const CurvePiece<GlyphPoint>& piece : bold[0].pieces) EXPECT_EQ(piece.kind, PieceKind::kLine);
  EXPECT_EQ(bold[0].start, (Pt{10, 0}));
  const Pt upperRight = bold[0].pieces[1].end;  // (40, 140) before
  // Points are held in sixty-fourths of a font unit, and 8.33 is not a whole number of those, so
  // the check allows two such steps.
  EXPECT_NEAR(upperRight.x, 40 + 200.0 / 24, 1.0 / 32);
  EXPECT_NEAR(upperRight.y, 140 + 200.0 / 24, 1.0 / 32);
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily, true, false});
  EXPECT_EQ(canvas.CharWidth(tf::kLineOnly), 118);  // 110 + 8.33
}

TEST_F(GlyphCanvasTest, BoldItalicAppliesBoth) {
  // Comparing with each single style shows that neither was dropped; the exact shape is not
  // checked here. The advance below equals the bold one, since the shear adds nothing to it.
  const Curves both = Outline(tf::kLinesFamily, tf::kLineOnly, true, true);
  EXPECT_NE(both, Outline(tf::kLinesFamily, tf::kLineOnly, false, true));
  EXPECT_NE(both, Outline(tf::kLinesFamily, tf::kLineOnly, true, false));
  GlyphCanvas canvas(CanvasFont{tf::kLinesFamily, true, true});
  EXPECT_EQ(canvas.CharWidth(tf::kLineOnly), 118);
}

}  // namespace
}  // namespace hollowtype
