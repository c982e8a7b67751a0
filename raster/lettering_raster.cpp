#include "raster/lettering_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hollowtype {
namespace {

constexpr std::uint8_t kWhite = 255;

// A point in pixel units, the centre of pixel (i, j) at (i, j).
struct PixelPoint {
  double x;
  double y;
};

class LineDrawer {
 public:
  LineDrawer(GrayPicture& picture, const RasterView& view) : picture_(picture), view_(view) {}

  void Line(const FilePoint& from, const FilePoint& to) {
    PixelPoint a = ToPixels(from), b = ToPixels(to);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    if (Clip(a, b)) DrawSmoothed(a, b);
  }

 private:
  PixelPoint ToPixels(const FilePoint& point) const {
    return {(point.x - view_.left) * view_.pixelsPerUnit - 0.5, (view_.top - point.y) * view_.pixelsPerUnit - 0.5};
  }

  // Cuts the line to the picture and a pixel around it (Liang-Barsky), so
  // that a line far outside costs nothing; false when nothing is left.
  bool Clip(PixelPoint& a, PixelPoint& b) const {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double enter = 0, leave = 1;
    const auto edge = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        enter = std::max(enter, t);
      } else {
        leave = std::min(leave, t);
      }
      return enter <= leave;
    };
    const double low = -2, right = picture_.width + 1.0, bottom = picture_.height + 1.0;
    if (!edge(-dx, a.x - low) || !edge(dx, right - a.x) || !edge(-dy, a.y - low) || !edge(dy, bottom - a.y)) {
      return false;
    }
    if (leave < 1) b = {a.x + leave * dx, a.y + leave * dy};
    if (enter > 0) a = {a.x + enter * dx, a.y + enter * dy};
    return true;
  }

  // Darkens the pixel by `coverage` (0 to 1) unless it is darker already.
  void Plot(long x, long y, double coverage, bool steep) {
    if (steep) std::swap(x, y);
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    const auto shade = static_cast<std::uint8_t>(kWhite - std::lround(std::clamp(coverage, 0.0, 1.0) * kWhite));
    std::uint8_t& pixel = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
    pixel = std::min(pixel, shade);
  }

  // Xiaolin Wu's line: in each column along the major axis the line covers
  // two pixels in proportion to its distance from their centres.
  void DrawSmoothed(PixelPoint a, PixelPoint b) {
    const bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
    if (steep) {
      std::swap(a.x, a.y);
      std::swap(b.x, b.y);
    }
    if (a.x > b.x) std::swap(a, b);
    const double dx = b.x - a.x;
    const double gradient = dx == 0 ? 1.0 : (b.y - a.y) / dx;
    const long first = EndPoint(a, gradient, 1 - Fraction(a.x + 0.5), steep);
    const long last = EndPoint(b, gradient, Fraction(b.x + 0.5), steep);
    double y = a.y + gradient * (static_cast<double>(first) - a.x) + gradient;
    for (long x = first + 1; x < last; ++x, y += gradient) {
      const double floor = std::floor(y);
      Plot(x, static_cast<long>(floor), 1 - (y - floor), steep);
      Plot(x, static_cast<long>(floor) + 1, y - floor, steep);
    }
  }

  // Plots the column of an end point, covered by `gap` of its width; returns
  // the column.
  long EndPoint(const PixelPoint& end, double gradient, double gap, bool steep) {
    const double column = std::floor(end.x + 0.5);
    const double y = end.y + gradient * (column - end.x);
    const double floor = std::floor(y);
    Plot(static_cast<long>(column), static_cast<long>(floor), (1 - (y - floor)) * gap, steep);
    Plot(static_cast<long>(column), static_cast<long>(floor) + 1, (y - floor) * gap, steep);
    return static_cast<long>(column);
  }

  static double Fraction(double value) { return value - std::floor(value); }

  GrayPicture& picture_;
  const RasterView& view_;
};

}  // namespace

GrayPicture RasterizeLettering(const RecordedLettering& lettering, const RasterView& view) {
  GrayPicture picture{view.width, view.height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(view.width) * view.height, kWhite)};
  LineDrawer drawer(picture, view);
  for (const std::vector<FilePoint>& contour : lettering.contours) {
    for (std::size_t i = 0; i < contour.size(); ++i) drawer.Line(contour[i], contour[(i + 1) % contour.size()]);
  }
  for (const FileLine& line : lettering.hatchLines) drawer.Line(line.from, line.to);
  return picture;
}

}  // namespace hollowtype
