#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hollowtype::test {

// What a PNG file of 8-bit grey pixels without filters or interlacing (the
// pictures this program writes) holds; `valid` false for anything else, with
// `problem` saying why.
struct ReadPng {
  bool valid = false;
  std::string problem;
  int width = 0;
  int height = 0;
  std::uint32_t pixelsPerMetre = 0;  // from pHYs, 0 without one
  std::vector<std::uint8_t> pixels;  // row by row
  std::vector<std::string> chunks;   // the chunk types in order
};

// Reads the chunks (checking each CRC) and inflates the picture with zlib.
ReadPng ParsePng(const std::string& bytes);

}  // namespace hollowtype::test
