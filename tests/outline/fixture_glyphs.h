#pragma once

#include <algorithm>
#include <cstring>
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

// A font made of fixture bytes: outlines and advance widths per code.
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

  std::uint32_t GlyphOutline(std::uint32_t code, std::uint32_t bufferSize, std::uint8_t* buffer) override {
    outlineQueries.push_back(code);
    if (std::find(failing_.begin(), failing_.end(), code) != failing_.end()) return kError;
    const auto found = outlines_.find(code);
    if (found == outlines_.end()) return 0;
    const std::vector<std::uint8_t>& bytes = found->second;
    if (bufferSize == 0) return static_cast<std::uint32_t>(bytes.size());
    const std::size_t n = std::min<std::size_t>(bufferSize, bytes.size());
    std::memcpy(buffer, bytes.data(), n);
    return static_cast<std::uint32_t>(n);
  }
  int CharWidth(std::uint32_t code) override {
    widthQueries.push_back(code);
    const auto found = widths_.find(code);
    return found == widths_.end() ? 0 : found->second;
  }

  std::vector<std::uint32_t> outlineQueries;
  std::vector<std::uint32_t> widthQueries;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> outlines_;
  std::map<std::uint32_t, int> widths_;
  std::vector<std::uint32_t> failing_;
};

}  // namespace hollowtype::test
