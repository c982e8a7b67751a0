#pragma once

#include <cstdint>
#include <vector>

namespace hollowtype {

// A picture of 8-bit grey pixels, row by row from the top, 0 black and 255
// white.
struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace hollowtype
