/*
 * Converts between the scale and the pixel size of a picture of the lettering: one function is
 * given the scale and derives the size, the other is given the size and derives the scale. Both
 * are stateless. The coordinates of an empty extent are not read; the origin takes their place.
 */
#include "raster/raster_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "text/messages.h"

namespace hollowtype {
namespace {

// Pixels for `units` drawing units and the margins, the last point included.
double PixelsFor(double units, double pixelsPerUnit, int margin) {
  // 10 units at 2.5 pixels per unit with margin 4 give 25 + 8 + 1 = 34. The sum stays a double, so
  // a huge size reaches the limit check without integer overflow.
  return std::ceil(units * pixelsPerUnit) + 2.0 * margin + 1;
}

}  // namespace

RasterView ViewAtScale(const LetteringExtent& extent, double pixelsPerUnit, int margin) {
  const double width = PixelsFor(extent.empty ? 0 : extent.Width(), pixelsPerUnit, margin);
  const double height = PixelsFor(extent.empty ? 0 : extent.Height(), pixelsPerUnit, margin);
  // Negated so that a NaN size is refused too; the casts to int below rely on this check.
  if (!(width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels)) {
    throw PictureSizeError(Format(
        Tr("画像が大きすぎます ({1} × {2} ピクセル)。解像度を下げるか文字を小さくしてください。"),
        {std::to_string(std::llround(std::min(width, 1e15))), std::to_string(std::llround(std::min(height, 1e15)))}));
  }
  const double left = extent.empty ? 0 : extent.left;
  const double top = extent.empty ? 0 : extent.top;
  // The margin is in pixels, hence the division: 4 pixels at 2 per unit move the left edge 2 units
  // out. The top moves by addition because y points up in the drawing.
  return {pixelsPerUnit, left - margin / pixelsPerUnit, top + margin / pixelsPerUnit, static_cast<int>(width),
          static_cast<int>(height)};
}

RasterView ViewFitting(const LetteringExtent& extent, int width, int height, int margin) {
  if (extent.empty) return {1, -width / 2.0, height / 2.0, width, height};
  // The room inside the margins, the last pixel included.
  const double roomX = std::max(1, width - 2 * margin - 1);
  const double roomY = std::max(1, height - 2 * margin - 1);
  // Infinity means no limit yet: a side of zero length sets none, so a horizontal line is scaled
  // by its width alone.
  double pixelsPerUnit = std::numeric_limits<double>::infinity();
  if (extent.Width() > 0) pixelsPerUnit = roomX / extent.Width();
  if (extent.Height() > 0) pixelsPerUnit = std::min(pixelsPerUnit, roomY / extent.Height());
  if (std::isinf(pixelsPerUnit)) pixelsPerUnit = 1;  // a single point
  const double centreX = (extent.left + extent.right) / 2;
  const double centreY = (extent.bottom + extent.top) / 2;
  return {pixelsPerUnit, centreX - width / (2 * pixelsPerUnit), centreY + height / (2 * pixelsPerUnit), width, height};
}

}  // namespace hollowtype
