// Arcs fitted to the curves of real fonts, at the sizes signs are made in,
// measured against the same lettering flattened far more finely than the
// tolerance, which stands for the font's true outline.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "create/create_rules.h"
#include "create/lettering_run.h"
#include "fonts/glyph_canvas.h"
#include "shapes/shape_measures.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

struct ArcAccuracyCase {
  const char* face;
  const char16_t* text;
  double height;
  bool merge = false;
};

void PrintTo(const ArcAccuracyCase& c, std::ostream* os) {
  *os << c.face << " at " << c.height << (c.merge ? ", merged" : "");
}

test::RecordingSink Lettering(const ArcAccuracyCase& c, ShapeOptions shape) {
  GlyphCanvas canvas(CanvasFont{c.face});
  CreateRequest request;
  request.text = c.text;
  request.height = c.height;
  request.shape = shape;
  test::RecordingSink sink;
  LetterRequest(request, kOrdinaryRules, canvas, sink, "0", {});
  return sink;
}

class ArcAccuracy : public ::testing::TestWithParam<ArcAccuracyCase> {};

// Every point of the arcs lies within the tolerance of the font's outline,
// and every point of the outline within the tolerance of the arcs.
TEST_P(ArcAccuracy, ArcsStayWithinTheToleranceOfTheTrueOutline) {
  constexpr double kTolerance = 0.01;
  // Finely enough that the chords' own distance from the curves is 1% of
  // the tolerance.
  const test::RecordingSink fine =
      Lettering(GetParam(), {.tolerance = kTolerance / 100, .arcs = false, .merge = false, .offset = std::nullopt});
  const test::RecordingSink arcs =
      Lettering(GetParam(), {.tolerance = kTolerance, .arcs = true, .merge = GetParam().merge, .offset = std::nullopt});
  ASSERT_GT(arcs.arcContours.size(), 3u);

  test::NearSegments outline(4 * kTolerance), fitted(4 * kTolerance);
  for (const auto& contour : fine.contours) outline.AddClosed(contour.points);
  std::vector<std::vector<DrawingPoint>> traces;
  for (const auto& contour : arcs.arcContours) {
    traces.push_back(test::Trace(contour.vertices, 512));
    fitted.AddClosed(traces.back());
  }
  long double worst = 0;
  for (const auto& trace : traces) {
    for (const DrawingPoint& p : trace) worst = std::max(worst, outline.DistanceTo(p));
  }
  for (const auto& contour : fine.contours) {
    for (const DrawingPoint& p : contour.points) worst = std::max(worst, fitted.DistanceTo(p));
  }
  EXPECT_LE(worst, kTolerance * 1.01);  // the fine outline's own chords: 1%
  RecordProperty("worst_distance", std::to_string(static_cast<double>(worst)));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ArcAccuracy,
    ::testing::Values(ArcAccuracyCase{"Liberation Serif", u"O@gS", 10},
                      ArcAccuracyCase{"Liberation Serif", u"O@gS", 100},
                      ArcAccuracyCase{"Liberation Serif", u"O@gS", 500}, ArcAccuracyCase{"IPAexGothic", u"の袋", 10},
                      ArcAccuracyCase{"IPAexGothic", u"の袋", 100}, ArcAccuracyCase{"IPAexGothic", u"の袋", 500},
                      ArcAccuracyCase{"IPAexMincho", u"永C", 100}, ArcAccuracyCase{"IPAexMincho", u"永C", 500},
                      ArcAccuracyCase{"Liberation Serif", u"O@gS", 100, true},
                      ArcAccuracyCase{"IPAexGothic", u"の袋", 100, true}));

}  // namespace
}  // namespace hollowtype
