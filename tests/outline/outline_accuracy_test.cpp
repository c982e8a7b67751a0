// Every vertex the engine writes must lie on the font's own outline. The
// reference here is FreeType's decomposition of the same glyph, evaluated
// independently of the engine's record layout and flattening.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "fonts/glyph_canvas.h"
#include "outline/glyph_walk.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// One piece of an outline: a line (2 points), a quadratic (3) or a cubic (4).
using Piece = std::vector<GlyphPoint>;

GlyphPoint Evaluate(const Piece& p, double t) {
  const double u = 1 - t;
  if (p.size() == 2) return {u * p[0].x + t * p[1].x, u * p[0].y + t * p[1].y};
  if (p.size() == 3) {
    return {u * u * p[0].x + 2 * u * t * p[1].x + t * t * p[2].x, u * u * p[0].y + 2 * u * t * p[1].y + t * t * p[2].y};
  }
  return {u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
          u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
}

double Distance(GlyphPoint a, GlyphPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from `v` to the piece: a coarse search over t, then a ternary
// search around the best sample.
double DistanceToPiece(const Piece& piece, GlyphPoint v) {
  constexpr int kSamples = 256;
  int best = 0;
  double bestDistance = 1e300;
  for (int i = 0; i <= kSamples; ++i) {
    const double d = Distance(Evaluate(piece, static_cast<double>(i) / kSamples), v);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  double lo = std::max(0.0, (best - 1.0) / kSamples), hi = std::min(1.0, (best + 1.0) / kSamples);
  for (int k = 0; k < 100; ++k) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (Distance(Evaluate(piece, m1), v) < Distance(Evaluate(piece, m2), v))
      hi = m2;
    else
      lo = m1;
  }
  return std::min(bestDistance, Distance(Evaluate(piece, (lo + hi) / 2), v));
}

// FreeType's own decomposition rounds implied on-curve points to whole font
// units, which is coarser than the tolerance; the pieces are therefore built
// here from the raw points and tags, with exact midpoints.
std::vector<Piece> ContourPieces(const std::vector<GlyphPoint>& raw, const std::vector<char>& rawTags) {
  const std::size_t n = raw.size();
  const auto mid = [](GlyphPoint a, GlyphPoint b) { return GlyphPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  // Rotate so the contour starts on the curve (with none on it, at the
  // implied point between the first two), and repeat the start at the end.
  std::vector<GlyphPoint> pts;
  std::vector<char> tags;
  std::size_t first = 0;
  while (first < n && (rawTags[first] & 3) != FT_CURVE_TAG_ON) ++first;
  if (first == n) {
    pts.push_back(mid(raw[0], raw[1 % n]));
    tags.push_back(FT_CURVE_TAG_ON);
    first = 1;
  }
  for (std::size_t k = 0; k < n; ++k) {
    pts.push_back(raw[(first + k) % n]);
    tags.push_back(rawTags[(first + k) % n]);
  }
  pts.push_back(pts[0]);
  tags.push_back(FT_CURVE_TAG_ON);
  const auto on = [&](std::size_t i) { return (tags[i] & 3) == FT_CURVE_TAG_ON; };

  std::vector<Piece> pieces;
  GlyphPoint current = pts[0];
  for (std::size_t i = 1; i < pts.size();) {
    if (on(i)) {
      pieces.push_back({current, pts[i]});
      current = pts[i++];
    } else if ((tags[i] & 3) == FT_CURVE_TAG_CUBIC) {
      pieces.push_back({current, pts[i], pts[i + 1], pts[i + 2]});
      current = pts[i + 2];
      i += 3;
    } else {
      const GlyphPoint to = on(i + 1) ? pts[i + 1] : mid(pts[i], pts[i + 1]);
      pieces.push_back({current, pts[i], to});
      current = to;
      i += on(i + 1) ? 2 : 1;
    }
  }
  return pieces;
}

// The glyph's outline from FreeType, in glyph units (cell height 200).
std::vector<Piece> ReferenceOutline(FT_Face face, std::uint32_t code) {
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE), 0);
  const FT_Outline& outline = face->glyph->outline;
  std::vector<Piece> pieces;
  int from = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    std::vector<GlyphPoint> points;
    std::vector<char> tags;
    for (int k = from; k <= outline.contours[c]; ++k) {
      points.push_back({outline.points[k].x * 200.0 / cell, outline.points[k].y * 200.0 / cell});
      tags.push_back(outline.tags[k]);
    }
    from = outline.contours[c] + 1;
    for (Piece& piece : ContourPieces(points, tags)) pieces.push_back(std::move(piece));
  }
  return pieces;
}

struct AccuracyCase {
  const char* face;
  const char16_t* text;
  int divisions;
};

void PrintTo(const AccuracyCase& c, std::ostream* os) { *os << c.face << ", " << c.divisions << " divisions"; }

class OutlineAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

// The outline points reach the engine as 16.16 fixed values rounded from the
// exact scaled font units: each coordinate moves by at most 2^-17, a point by
// at most 2^-17 * sqrt(2) = 1.08e-5 glyph units. A point of a Bezier piece is
// a weighted mean of its control points with weights summing to 1, so the
// flattened curve lies at most that far from the exact one; the samples
// themselves are exact to double precision. 1.1e-5 glyph units is 0.0055 % of
// the 200-unit cell, while a wrong split of a spline run puts samples whole
// units away.
TEST_P(OutlineAccuracy, EveryVertexLiesOnTheFontsOutline) {
  constexpr double kTolerance = 1.1e-5;
  GlyphCanvas canvas(CanvasFont{GetParam().face});
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, canvas.ResolvedFile().c_str(), 0, &face), 0);
  const std::u16string text = GetParam().text;
  double worst = 0;
  std::size_t vertices = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::vector<Piece> reference = ReferenceOutline(face, text[i]);
    for (const auto& contour : ReadFlattenedContours(canvas, text[i], GetParam().divisions)) {
      for (const GlyphPoint& v : contour) {
        double nearest = 1e300;
        for (const Piece& piece : reference) nearest = std::min(nearest, DistanceToPiece(piece, v));
        worst = std::max(worst, nearest);
        EXPECT_LT(nearest, kTolerance) << "U+" << std::hex << static_cast<int>(text[i]) << std::dec << " vertex ("
                                       << v.x << ", " << v.y << ")";
        ++vertices;
      }
    }
  }
  EXPECT_GT(vertices, 20u);  // the glyphs really were read
  RecordProperty("worst_distance", std::to_string(worst));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, OutlineAccuracy,
    ::testing::Values(AccuracyCase{"Liberation Sans", u"AaBbCcGgQqSs@&%8", 5},
                      AccuracyCase{"Liberation Serif", u"Rg§ß?", 3}, AccuracyCase{"IPAexMincho", u"永袋文字あSg", 5},
                      AccuracyCase{"HT Test Cubic", u"AOD", 4},
                      // spline runs of 1 to 16 points, a ring, contours starting off the curve
                      AccuracyCase{"HT Test Lines",
                                   u"\uE001\uE002\uE003\uE004\uE005\uE006\uE007\uE008\uE009\uE00A\uE00B"
                                   u"\uE00C\uE00D\uE00E\uE00F\uE010O\uE020\uE021",
                                   5}));

class OutlineAccuracyEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new OutlineAccuracyEnvironment);

}  // namespace
}  // namespace hollowtype
