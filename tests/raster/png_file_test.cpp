// The PNG writer: a picture read back by an independent reader (zlib's
// inflate over the chunks) is the picture written, with its resolution.
#include "raster/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/png_reader.h"

namespace hollowtype::test {
namespace {

class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

TEST(PngFile, ReadsBackAsThePictureWrittenWithItsResolution) {
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{1, 1}, Case{7, 3}, Case{300, 500}}) {
    GrayPicture picture{c.width, c.height, {}};
    for (int i = 0; i < c.width * c.height; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i * 7919 % 256));
    StringSink sink;
    WritePng(picture, 300, sink);
    const ReadPng png = ParsePng(sink.text);
    ASSERT_TRUE(png.valid) << png.problem;
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_EQ(png.pixels, picture.pixels);
    EXPECT_EQ(png.pixelsPerMetre, std::lround(300 / 0.0254));
    EXPECT_EQ(png.chunks.front(), "IHDR");
    EXPECT_EQ(png.chunks.back(), "IEND");
  }
}

TEST(PngFile, LargePicturesComeInSeveralDataChunks) {
  GrayPicture picture{2000, 2000, {}};
  std::mt19937 random(11);  // noise: it does not compress
  for (int i = 0; i < 2000 * 2000; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(random()));
  StringSink sink;
  WritePng(picture, 72, sink);
  const ReadPng png = ParsePng(sink.text);
  ASSERT_TRUE(png.valid) << png.problem;
  EXPECT_GT(std::count(png.chunks.begin(), png.chunks.end(), "IDAT"), 10);
  EXPECT_EQ(png.pixels, picture.pixels);
}

}  // namespace
}  // namespace hollowtype::test
