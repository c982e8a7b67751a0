#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "outline/glyph_source.h"
#include "outline/native_outline.h"

namespace hollowtype::test {

inline PointFx Fx(double x, double y) { return {DoubleToFixed(x), DoubleToFixed(y)}; }

inline std::vector<PointFx> Fxs(std::initializer_list<std::pair<double, double>> points) {
  std::vector<PointFx> out;
  for (const auto& [x, y] : points) out.push_back(Fx(x, y));
  return out;
}

// Outline bytes built contour by contour, in glyph units.
class OutlineBytes {
 public:
  OutlineBytes& Contour(double x, double y) {
    builder_.BeginContour(Fx(x, y));
    return *this;
  }
  OutlineBytes& Line(std::initializer_list<std::pair<double, double>> points) {
    return Record(kPrimLine, points);
  }
  OutlineBytes& QSpline(std::initializer_list<std::pair<double, double>> points) {
    return Record(kPrimQSpline, points);
  }
  OutlineBytes& CSpline(std::initializer_list<std::pair<double, double>> points) {
    return Record(kPrimCSpline, points);
  }
  OutlineBytes& Record(std::uint16_t type, std::initializer_list<std::pair<double, double>> points) {
    builder_.AddRecord(type, Fxs(points));
    return *this;
  }
  std::vector<std::uint8_t> Bytes() { return builder_.Bytes(); }

 private:
  NativeOutlineBuilder builder_;
};

// A font made of fixture bytes: outlines and advance widths per code; a
// failing code has no outline form.
class FixtureGlyphs final : public GlyphSource {
 public:
  FixtureGlyphs& Glyph(std::uint32_t code, std::vector<std::uint8_t> outline, int width) {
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
      glyph.outline = outline->second;
    } else {
      glyph.outline.clear();
    }
  }

  // The codes loaded, in order.
  std::vector<std::uint32_t> loads;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> outlines_;
  std::map<std::uint32_t, int> widths_;
  std::vector<std::uint32_t> failing_;
};

}  // namespace hollowtype::test
