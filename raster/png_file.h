#pragma once

#include "files/file_replacement.h"
#include "raster/gray_picture.h"

namespace hollowtype {

// Writes `picture` as a PNG file (8-bit greyscale) into `out`, its resolution
// recorded as `dotsPerInch` so that it prints at its size.
void WritePng(const GrayPicture& picture, double dotsPerInch, ByteSink& out);

}  // namespace hollowtype
