// Lettering merged and offset from a font of legal but hostile outlines
// (tests/fonts/make_test_fonts.py, "HT Test Hostile"): contours of no area,
// repeated points, contours of one and two points, a glyph a thousand ems
// across, 2,000 small contours, one contour of 20,000 points, 50 nested
// squares, 1,000 squares stacked in alternating directions. Each ends, with
// lettering or with a message, instead of running for minutes.
#include <gtest/gtest.h>

#include <string>

#include "create/create_rules.h"
#include "create/lettering_run.h"
#include "fonts/glyph_canvas.h"
#include "fonts/test_fonts.h"
#include "shapes/lettering_shaping.h"
#include "shapes/shaping_limits.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

struct HostileCase {
  const char* name;
  ShapeOptions shape;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileOutlines : public ::testing::TestWithParam<HostileCase> {
 protected:
  static void SetUpTestSuite() { AddApplicationFontDirectory(HOLLOWTYPE_TEST_FONT_DIR); }
};

// The glyphs of rows of small squares sharing edges and of squares stacked
// on one another are refused with a message; the others are shaped (a
// glyph of no area leaves nothing, merged or offset).
TEST_P(HostileOutlines, EveryGlyphIsShapedOrRefused) {
  for (char16_t code = u'\uE100'; code <= u'\uE106'; ++code) {
    GlyphCanvas canvas(CanvasFont{test_fonts::kHostileFamily});
    CreateRequest request;
    request.text = std::u16string(1, code);
    request.shape = GetParam().shape;
    test::RecordingSink sink;
    const auto letter = [&] { LetterRequest(request, kOrdinaryRules, canvas, sink, "0", {}); };
    const bool tangled = code == u'\uE103' || code == u'\uE106';
    if (tangled) {
      EXPECT_THROW(letter(), ShapingLimitError) << std::hex << static_cast<int>(code);
      continue;
    }
    try {
      letter();
      const bool noArea = code == u'\uE100';
      EXPECT_EQ(sink.contours.empty() && sink.arcContours.empty(), noArea) << std::hex << static_cast<int>(code);
    } catch (const EmptyOffsetError&) {
      EXPECT_EQ(code, u'\uE100');
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileOutlines,
    ::testing::Values(HostileCase{"merge",
                                  {.tolerance = std::nullopt, .arcs = false, .merge = true, .offset = std::nullopt}},
                      HostileCase{"grown", {.tolerance = std::nullopt, .arcs = false, .merge = false, .offset = 0.5}},
                      HostileCase{"shrunk", {.tolerance = std::nullopt, .arcs = false, .merge = false, .offset = -0.5}},
                      HostileCase{"grown arcs", {.tolerance = 0.01, .arcs = true, .merge = false, .offset = 0.5}}));

}  // namespace
}  // namespace hollowtype
