#pragma once

#include "raster/gray_picture.h"
#include "raster/raster_view.h"
#include "raster/recorded_lettering.h"

namespace hollowtype {

// The lettering drawn as the view sees it, black lines on white: every
// contour closed, every hatch line, each one pixel wide and smoothed at its
// edges, as heavy in every direction. Where lines meet the darker pixel wins,
// so the picture does not depend on the order of the lines, and a contour
// looks the same however finely its edges are cut. The window's preview and the PNG file
// are drawn by this one rule, so they agree pixel for pixel.
GrayPicture RasterizeLettering(const RecordedLettering& lettering, const RasterView& view);

}  // namespace hollowtype
