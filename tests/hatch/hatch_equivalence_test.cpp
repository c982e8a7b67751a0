// The production hatching against the literal rule on many synthetic glyphs
// built to hit the delicate places: vertices exactly on hatch lines and just
// within or beyond 0.00001 of them, horizontal edges along hatch lines,
// repeated points, single points, self-crossing and overlapping contours,
// contours sharing vertices, points beyond the ends of the hatch lines, and
// hatch lines closer together than 0.00001.
#include "hatch/hatch_equivalence.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hatch/hatch_family.h"

namespace hollowtype::test {
namespace {

struct Parameters {
  HatchInput input;
  double penX;
  double penY;
  double scale;
  double widthFactor;
  int trials;
};

class GlyphMaker {
 public:
  GlyphMaker(const Parameters& p, std::uint64_t seed) : p_(p), rng_(seed) {
    const HatchFamily family = MakeHatchFamily(p.input, p.penX, p.penY, p.scale, p.widthFactor);
    for (std::int32_t u = 0; u < family.LineCount(); ++u) heights_.push_back(HatchLineHeight(family, u));
    reach_ = static_cast<long double>(p.scale) * p.widthFactor * 200;
  }

  GlyphCase Make() {
    GlyphCase glyph{{}, p_.input, p_.penX, p_.penY, p_.scale, p_.widthFactor};
    const int contours = Pick(1, 4);
    for (int c = 0; c < contours; ++c) glyph.contours.push_back(Contour(glyph.contours));
    return glyph;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  long double Uniform(long double low, long double high) {
    return low + (high - low) * std::uniform_real_distribution<double>(0, 1)(rng_);
  }

  long double Y() {
    const long double line = heights_[static_cast<std::size_t>(Pick(0, static_cast<int>(heights_.size()) - 1))];
    switch (Pick(0, 6)) {
      case 0:
      case 1:
      case 2: return line;
      case 3: return line + (Pick(0, 1) ? 1 : -1) * Uniform(0.000009L, 0.000011L);
      case 4: return line + (Pick(0, 1) ? 1 : -1) * 0.00001L;
      default: return Uniform(heights_.front(), heights_.back()) * 1.1L;
    }
  }

  // Mostly within the span of the hatch lines, sometimes beyond either end.
  long double X() {
    const long double x = Pick(0, 3) == 0 ? Pick(-3, 12) * 25 : Uniform(-60, 260);
    return p_.penX + reach_ * x / 100;
  }

  std::vector<DrawingPoint> Contour(const std::vector<std::vector<DrawingPoint>>& earlier) {
    std::vector<DrawingPoint> points;
    const int d = Pick(0, 3) == 0 ? Pick(1, 3) : Pick(3, 14);
    for (int i = 0; i < d; ++i) {
      DrawingPoint q{X(), Y()};
      if (!points.empty()) {
        switch (Pick(0, 9)) {
          case 0: q.y = points.back().y; break;  // horizontal edge
          case 1: q.x = points.back().x; break;  // vertical edge
          case 2: q = points.back(); break;      // repeated point
          case 3:
            if (!earlier.empty()) q = earlier.front()[0];  // shared with another contour
            break;
          default: break;
        }
      }
      points.push_back(q);
    }
    return points;
  }

  Parameters p_;
  std::mt19937_64 rng_;
  std::vector<long double> heights_;
  long double reach_;
};

TEST(HatchEquivalenceTest, SyntheticGlyphsMatchTheLiteralRuleExactly) {
  const Parameters parameters[] = {
      {{6, 2}, 0, 0, 1, 1, 400},
      {{200, 2}, 1234.5, -17.25, 0.83, 1, 100},  // the defaults
      {{200, 0.2}, 0, 0, 0.83, 1, 10},
      {{-200, 2}, -50, 3, -0.83, 1.5, 100},  // upside down
      {{-200, 2}, 50, 0, -0.83, -1, 100},    // turned by 180 degrees
      {{200, -2}, 7, 7, 0.83, -1, 100},      // mirrored, negative pitch
      {{10, 2}, 0.1, 0.3, 0.05, 0.4, 400},
      {{1, 2}, 3, 4, 0.005, 1, 400},             // N = 0
      {{0.02, 1e-5}, 0, 1, 0.0001, 1, 20},       // lines 0.00001 apart
      {{0.001, 2e-6}, 0.5, -0.25, 5e-6, 1, 50},  // lines 0.000002 apart
      {{0.0005, -4e-6}, 0, 0, -2.5e-6, 2, 50},
      {{200, 7}, 1e5, 1e5, 0.83, 0.7, 200},  // far from the origin
  };
  std::uint64_t seed = 1;
  for (const Parameters& p : parameters) {
    GlyphMaker maker(p, seed);
    for (int trial = 0; trial < p.trials; ++trial, ++seed) {
      SCOPED_TRACE(::testing::Message() << "H " << p.input.height << ", P " << p.input.pitch << ", trial " << trial);
      ExpectSameAsLiteralRule(maker.Make());
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace hollowtype::test
