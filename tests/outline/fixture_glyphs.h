#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "outline/glyph_source.h"
#include "outline/spline_pieces.h"

namespace hollowtype::test {

// Glyph contours built contour by contour from runs of the font's points, in
// glyph units, as the font adapter builds them (outline/spline_pieces.h).
class OutlineContours {
 public:
  OutlineContours& Contour(double x, double y) {
    contours_.push_back({{x, y}, {}});
    return *this;
  }
  OutlineContours& Line(std::initializer_list<GlyphPoint> points) {
    AppendLines(contours_.back(), Run(points));
    return *this;
  }
  OutlineContours& QSpline(std::initializer_list<GlyphPoint> points) {
    AppendQuadraticSpline(contours_.back(), Run(points));
    return *this;
  }
  OutlineContours& CSpline(std::initializer_list<GlyphPoint> points) {
    AppendCubicSpline(contours_.back(), Run(points));
    return *this;
  }
  std::vector<CurveContour<GlyphPoint>> Contours() const { return contours_; }

 private:
  static std::span<const GlyphPoint> Run(std::initializer_list<GlyphPoint> points) {
    return {points.begin(), points.size()};
  }
  std::vector<CurveContour<GlyphPoint>> contours_;
};

// A font made of fixture contours: outlines and advance widths per code; a
// failing code has no outline form.
class FixtureGlyphs final : public GlyphSource {
 public:
  FixtureGlyphs& Glyph(std::uint32_t code, std::vector<CurveContour<GlyphPoint>> outline, int width) {
    outlines_[code] = std::move(outline);
    widths_[code] = width;
    return *this;
  }
  FixtureGlyphs& Failing(std::uint32_t code, int width) {
    failing_.push_back(code);
    widths_[code] = width;
    return *this;
  }

  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override {
    loads.push_back(code);
    const auto width = widths_.find(code);
    glyph.advance = width == widths_.end() ? 0 : width->second;
    glyph.hasOutline = std::find(failing_.begin(), failing_.end(), code) == failing_.end();
    const auto outline = outlines_.find(code);
    if (glyph.hasOutline && outline != outlines_.end()) {
      glyph.contours = outline->second;
    } else {
      glyph.contours.clear();
    }
  }

  // The codes loaded, in order.
  std::vector<std::uint32_t> loads;

 private:
  std::map<std::uint32_t, std::vector<CurveContour<GlyphPoint>>> outlines_;
  std::map<std::uint32_t, int> widths_;
  std::vector<std::uint32_t> failing_;
};

}  // namespace hollowtype::test
