#pragma once

#include <stdexcept>

#include "raster/recorded_lettering.h"
#include "text/program_error.h"

namespace hollowtype {

// A picture of the lettering would need more pixels than it may have.
class PictureSizeError : public ProgramError {
 public:
  explicit PictureSizeError(const std::string& message) : ProgramError(ErrorKind::kUnsupported, message) {}
};

// Where a picture looks at the drawing: `pixelsPerUnit` pixels to a drawing
// unit, the drawing point (left, top) at the picture's top left corner, x to
// the right and y up in the drawing as x to the right and y down in the
// picture.
struct RasterView {
  double pixelsPerUnit = 1;
  double left = 0;
  double top = 0;
  int width = 0;
  int height = 0;
};

// The largest picture side and number of pixels a view may have.
inline constexpr int kMaxPictureSide = 60000;
inline constexpr long long kMaxPicturePixels = 200'000'000;

// The whole lettering at `pixelsPerUnit`, with `margin` pixels around it.
// Throws PictureSizeError beyond kMaxPictureSide or kMaxPicturePixels.
RasterView ViewAtScale(const LetteringExtent& extent, double pixelsPerUnit, int margin);

// The lettering as large as it fits into `width` x `height` pixels with
// `margin` pixels around it, centred. An empty lettering is centred at the
// origin at one pixel to the unit.
RasterView ViewFitting(const LetteringExtent& extent, int width, int height, int margin);

}  // namespace hollowtype
