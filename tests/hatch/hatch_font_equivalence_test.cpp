// The production hatching against the literal rule on real glyphs: kanji of
// IPAexMincho, Latin letters of Liberation Sans and the test fonts, under
// heights, pitches, width factors, oblique angles and pen positions that
// include hatch lines running exactly through vertices and along horizontal
// edges (a pitch of 1 or 0.5 glyph units at scale 1 or 0.5).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "fonts/glyph_canvas.h"
#include "fonts/test_fonts.h"
#include "hatch/hatch_equivalence.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"

namespace hollowtype::test {
namespace {

// One combination of hatch parameters, outline mapping and pen position under which the glyphs are
// compared.
struct Setting {
  const char* what;
  HatchInput input;
  OutlineSettings outline;
  PenPosition pen;
};

// The slant is given to the outline settings as a tangent: 15 degrees become about 0.268, and a
// negative angle leans the other way.
double Oblique(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

// Both rows for lines through vertices have N = 350, from 200 / 1 and 100 / 0.5 times 7/4. As N is
// a multiple of 5, the lines start a whole number of pitches from the pen and so meet whole glyph
// coordinates. In the last row 1 / 2 * 7/4 truncates to 0, leaving one line at 70 - 2 = 68.
const Setting kSettings[] = {
    {"defaults", {200, 2}, {5, 1.4, 1, 0}, {0, 0}},
    {"lines through vertices at scale 1", {200, 1}, {5, 1, 1, 0}, {0, 0}},
    {"lines through vertices at scale 0.5", {100, 0.5}, {3, 0.5, 1, 0}, {40, 0}},
    {"upside down", {-200, 2}, {5, -1.4, -1, 0}, {300, 0}},
    {"turned by 180 degrees", {-200, 2}, {5, -1.4, 1, 0}, {-300, 0}},
    {"mirrored and oblique", {200, 2}, {5, 1.4, -0.8, Oblique(15)}, {-120.5, 0}},
    {"odd pitch, back-slanted", {50, -0.7}, {4, 0.35, 1.3, Oblique(-30)}, {123.25, -4.5}},
    {"one hatch line", {1, 2}, {5, 1.4, 1, 0}, {0, 70}},
};

// Gives N = 1749 and thus 1750 lines, about ten times the 176 of the defaults, so it stays out of
// the settings applied to every character.
const Setting kFinePitch{"pitch 0.2", {200, 0.2}, {5, 1.4, 1, 0}, {17, 0}};

GlyphCase Glyph(GlyphSource& font, char32_t code, const Setting& s) {
  // Scale, width factor and pen must be the ones used for mapping the points below, or the hatch
  // lines would not span the glyph. The fields are filled by position, so their order in GlyphCase
  // matters.
  GlyphCase glyph{{}, s.input, s.pen.x, s.pen.y, s.outline.Scale, s.outline.WidthFactor};
  for (const std::vector<GlyphPoint>& contour : ReadFlattenedContours(font, code, s.outline.Divisions)) {
    std::vector<DrawingPoint> mapped;
    // The slant is already in the mapped points; the hatching is not told of it and its lines stay
    // horizontal.
    for (const GlyphPoint& p : contour) mapped.push_back(GlyphToDrawing(p, s.outline, s.pen));
    glyph.contours.push_back(std::move(mapped));
  }
  return glyph;
}

struct FontCase {
  const char* family;
  std::u32string codes;
  std::u32string fineCodes;  // also hatched at pitch 0.2 (slow with the literal rule)
};

// GoogleTest finds this through the namespace of FontCase and prints the family instead of the raw
// bytes of the parameter.
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.family; }

class HatchFontEquivalenceTest : public ::testing::TestWithParam<FontCase> {
 protected:
  // Runs once before the tests of the suite, so the fonts are registered by the time a GlyphCanvas
  // asks for a family by name.
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }
};

TEST_P(HatchFontEquivalenceTest, GlyphsMatchTheLiteralRuleExactly) {
  GlyphCanvas font(CanvasFont{GetParam().family});
  for (char32_t code : GetParam().codes) {
    for (const Setting& s : kSettings) {
      SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(code) << std::dec << ", "
                                        << s.what);
      const GlyphCase glyph = Glyph(font, code, s);
      // Without contours both hatchings would agree on nothing and the comparison would pass
      // without testing anything.
      ASSERT_FALSE(glyph.contours.empty());
      ExpectSameAsLiteralRule(glyph);
    }
  }
  for (char32_t code : GetParam().fineCodes) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(code) << ", pitch 0.2");
    ExpectSameAsLiteralRule(Glyph(font, code, kFinePitch));
  }
}

namespace tf = test_fonts;

INSTANTIATE_TEST_SUITE_P(Fonts, HatchFontEquivalenceTest,
                         ::testing::Values(FontCase{"IPAexMincho", U"鬱龍驚永國書體響あ〇", U"鬱永"},
                                           FontCase{"Liberation Sans", U"OAB8%@g&", U"@"},
                                           FontCase{tf::kLinesFamily, U"AL8O", U""},
                                           FontCase{tf::kBelowFamily, U"A", U""}, FontCase{tf::kNoOs2Family, U"A", U""},
                                           FontCase{tf::kCubicFamily, U"A", U""}),
                         [](const ::testing::TestParamInfo<FontCase>& tested) {
                           // Test names may hold only letters, digits and underscores, so
                           // "Liberation Sans" becomes "LiberationSans". The shortened names must
                           // stay distinct.
                           std::string name;
                           for (const char* c = tested.param.family; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace hollowtype::test
