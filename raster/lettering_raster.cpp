#include "raster/lettering_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hollowtype {
namespace {

constexpr std::uint8_t kWhite = 255;

// A point in pixel units, the centre of pixel (i, j) at (i, j).
using PixelPoint = PlanePoint;

// How a line ends: a contour's edges end round, so that the edges of a
// contour join without a notch however short they are; a hatch line is cut
// square where it meets the outline.
enum class LineEnds { kRound, kSquare };

// The ink a line one pixel wide puts on the pixel centred at a point: full on
// the line, falling off evenly to none a pixel across from it, the same in
// every direction. Square ends share the ink of the pixel they cross in
// proportion to the part of it the line reaches.
class LineInk {
 public:
  LineInk(const PixelPoint& from, const PixelPoint& to, LineEnds ends) : from_(from), ends_(ends) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    length_ = std::sqrt(dx * dx + dy * dy);
    if (length_ > 0) along_ = {dx / length_, dy / length_};
  }

  // From 0 (none) to 1 (black).
  double At(const PixelPoint& centre) const {
    const double x = centre.x - from_.x, y = centre.y - from_.y;
    const double along = x * along_.x + y * along_.y;
    if (ends_ == LineEnds::kRound) {
      // By the distance from the nearest point of the line.
      const double nearest = std::clamp(along, 0.0, length_);
      const double offX = x - nearest * along_.x, offY = y - nearest * along_.y;
      return std::max(0.0, 1 - std::sqrt(offX * offX + offY * offY));
    }
    const double across = std::fabs(x * along_.y - y * along_.x);
    const double reached = std::min(along + 0.5, length_) - std::max(along - 0.5, 0.0);
    return std::max(0.0, 1 - across) * std::clamp(reached, 0.0, 1.0);
  }

 private:
  PixelPoint from_;
  PixelPoint along_{1, 0};  // the unit vector from the start to the end
  double length_ = 0;
  LineEnds ends_;
};

class LineDrawer {
 public:
  LineDrawer(GrayPicture& picture, const RasterView& view) : picture_(picture), view_(view) {}

  void Line(FilePoint from, FilePoint to, LineEnds ends) {
    // Each line drawn from the same end whichever way it is given, so that
    // the picture does not depend on the direction of a line, to the last bit.
    if (to.x < from.x || (to.x == from.x && to.y < from.y)) std::swap(from, to);
    PixelPoint a = ToPixels(from), b = ToPixels(to);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    if (Clip(a, b)) Draw(a, b, ends);
  }

 private:
  PixelPoint ToPixels(const FilePoint& point) const {
    return {(point.x - view_.left) * view_.pixelsPerUnit - 0.5, (view_.top - point.y) * view_.pixelsPerUnit - 0.5};
  }

  // Cuts the line to the picture and two pixels around it (Liang-Barsky), so
  // that a line far outside costs nothing; false when nothing is left. A cut
  // end lies more than a pixel outside, where its ink does not reach the
  // picture.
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
  void Plot(long x, long y, double coverage) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height || coverage <= 0) return;
    const auto shade = static_cast<std::uint8_t>(kWhite - std::lround(std::min(coverage, 1.0) * kWhite));
    std::uint8_t& pixel = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
    pixel = std::min(pixel, shade);
  }

  // Inks every pixel whose centre lies within a pixel of the line: column by
  // column along the line's major axis, the rows that part of the line
  // within a pixel of the column's centres passes through, a pixel either
  // side. Each pixel takes its ink from its own distance to the line alone,
  // so a line cut into pieces, however short, inks the pixels as the whole
  // line does.
  void Draw(const PixelPoint& a, const PixelPoint& b, LineEnds ends) {
    const LineInk ink(a, b, ends);
    const bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
    // Major axis u, minor axis v.
    PixelPoint start = steep ? PixelPoint{a.y, a.x} : a, end = steep ? PixelPoint{b.y, b.x} : b;
    if (start.x > end.x) std::swap(start, end);
    const double gradient = end.x > start.x ? (end.y - start.y) / (end.x - start.x) : 0.0;
    const auto minorAt = [&](double u) { return start.y + (std::clamp(u, start.x, end.x) - start.x) * gradient; };
    const long majorLimit = (steep ? picture_.height : picture_.width) - 1;
    const long minorLimit = (steep ? picture_.width : picture_.height) - 1;
    const long firstU = std::max(0L, static_cast<long>(std::ceil(start.x - 1)));
    const long lastU = std::min(majorLimit, static_cast<long>(std::floor(end.x + 1)));
    for (long u = firstU; u <= lastU; ++u) {
      const double before = minorAt(u - 1.0), after = minorAt(u + 1.0);
      const double low = std::min(before, after), high = std::max(before, after);
      const long firstV = std::max(0L, static_cast<long>(std::ceil(low - 1)));
      const long lastV = std::min(minorLimit, static_cast<long>(std::floor(high + 1)));
      for (long v = firstV; v <= lastV; ++v) {
        const long x = steep ? v : u, y = steep ? u : v;
        Plot(x, y, ink.At({static_cast<double>(x), static_cast<double>(y)}));
      }
    }
  }

  GrayPicture& picture_;
  const RasterView& view_;
};

}  // namespace

GrayPicture RasterizeLettering(const RecordedLettering& lettering, const RasterView& view) {
  GrayPicture picture{view.width, view.height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(view.width) * view.height, kWhite)};
  LineDrawer drawer(picture, view);
  for (const std::vector<FilePoint>& contour : lettering.contours) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      drawer.Line(contour[i], contour[(i + 1) % contour.size()], LineEnds::kRound);
    }
  }
  for (const FileLine& line : lettering.hatchLines) drawer.Line(line.from, line.to, LineEnds::kSquare);
  return picture;
}

}  // namespace hollowtype
