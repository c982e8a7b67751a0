#include "raster/raster_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text/messages.h"

namespace hollowtype {
namespace {

// Pixels for `units` drawing units and the margins, the last point included.
double PixelsFor(double units, double pixelsPerUnit, int margin) {
  return std::ceil(units * pixelsPerUnit) + 2.0 * margin + 1;
}

}  // namespace

RasterView ViewAtScale(const LetteringExtent& extent, double pixelsPerUnit, int margin) {
  const double width = PixelsFor(extent.empty ? 0 : extent.Width(), pixelsPerUnit, margin);
  const double height = PixelsFor(extent.empty ? 0 : extent.Height(), pixelsPerUnit, margin);
  if (!(width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels)) {
    throw PictureSizeError(Format(
        Tr("画像が大きすぎます ({1} × {2} ピクセル)。解像度を下げるか文字を小さくしてください。"),
        {std::to_string(std::llround(std::min(width, 1e15))), std::to_string(std::llround(std::min(height, 1e15)))}));
  }
  const double left = extent.empty ? 0 : extent.left;
  const double top = extent.empty ? 0 : extent.top;
  return {pixelsPerUnit, left - margin / pixelsPerUnit, top + margin / pixelsPerUnit, static_cast<int>(width),
          static_cast<int>(height)};
}

RasterView ViewFitting(const LetteringExtent& extent, int width, int height, int margin) {
  double pixelsPerUnit = 1;
  double centreX = 0, centreY = 0;
  if (!extent.empty) {
    const double room = std::max(1, std::min(width, height) - 2 * margin - 1);
    const double roomX = std::max(1, width - 2 * margin - 1), roomY = std::max(1, height - 2 * margin - 1);
    const double scaleX = extent.Width() > 0 ? roomX / extent.Width() : room;
    const double scaleY = extent.Height() > 0 ? roomY / extent.Height() : room;
    pixelsPerUnit = std::min(scaleX, scaleY);
    if (extent.Width() == 0 && extent.Height() == 0) pixelsPerUnit = 1;
    centreX = (extent.left + extent.right) / 2;
    centreY = (extent.bottom + extent.top) / 2;
  }
  return {pixelsPerUnit, centreX - width / (2 * pixelsPerUnit), centreY + height / (2 * pixelsPerUnit), width, height};
}

}  // namespace hollowtype
