#include "outline/curve_flattening.h"

namespace hollowtype {
namespace {

// t = (1 / n) * i, with 1 / n in extended precision and the product rounded to a double.
double SampleParameter(long double step, std::int32_t i) { return static_cast<double>(step * i); }

}  // namespace

void SampleQuadratic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, std::int32_t divisions, ContourPoints& contour) {
  if (divisions <= 0) return;
  // ((P0 - 2 P1 + P2) t t + (2 P1 - 2 P0) t) + P0, each sum formed left to right.
  const long double ax = static_cast<long double>(p0.x) - 2.0L * p1.x + p2.x;
  const long double ay = static_cast<long double>(p0.y) - 2.0L * p1.y + p2.y;
  const long double bx = 2.0L * p1.x - 2.0L * p0.x;
  const long double by = 2.0L * p1.y - 2.0L * p0.y;
  const long double step = 1.0L / divisions;
  for (std::int32_t i = 1; i <= divisions; ++i) {
    const long double t = SampleParameter(step, i);
    contour.Append(
        {static_cast<double>((ax * t * t + bx * t) + p0.x), static_cast<double>((ay * t * t + by * t) + p0.y)});
  }
}

void SampleCubic(GlyphPoint p0, GlyphPoint p1, GlyphPoint p2, GlyphPoint p3, std::int32_t divisions,
                 ContourPoints& contour) {
  if (divisions <= 0) return;
  // (a t t t + b t t + c t) + P0 with a = P3 - 3 P2 + 3 P1 - P0, b = 3 P2 - 6 P1 + 3 P0,
  // c = 3 P1 - 3 P0. For outline coordinates (16.16 fixed) every sum is exact
  // in extended precision, so t = 1 gives P3 exactly.
  const long double ax = static_cast<long double>(p3.x) - 3.0L * p2.x + 3.0L * p1.x - p0.x;
  const long double ay = static_cast<long double>(p3.y) - 3.0L * p2.y + 3.0L * p1.y - p0.y;
  const long double bx = 3.0L * p2.x - 6.0L * p1.x + 3.0L * p0.x;
  const long double by = 3.0L * p2.y - 6.0L * p1.y + 3.0L * p0.y;
  const long double cx = 3.0L * p1.x - 3.0L * p0.x;
  const long double cy = 3.0L * p1.y - 3.0L * p0.y;
  const long double step = 1.0L / divisions;
  for (std::int32_t i = 1; i <= divisions; ++i) {
    const long double t = SampleParameter(step, i);
    contour.Append({static_cast<double>((ax * t * t * t + bx * t * t + cx * t) + p0.x),
                    static_cast<double>((ay * t * t * t + by * t * t + cy * t) + p0.y)});
  }
}

}  // namespace hollowtype
