#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/text_conversion.h"
#include "files/file_replacement.h"

namespace hollowtype {
namespace {

// Glyph sources that count the TEXTs lettered: each pass over the lettering
// asks for one TEXT's glyphs once.
class CountingGlyphs final : public GlyphSources {
 public:
  GlyphSource& For(const CanvasFont& font) override {
    ++asked;
    return canvases_.For(font);
  }
  int asked = 0;

 private:
  GlyphCanvases canvases_;
};

// Keeps the bytes, and how far the lettering had gone at each write.
class WatchingSink final : public ByteSink {
 public:
  explicit WatchingSink(const CountingGlyphs& glyphs) : glyphs_(glyphs) {}
  void Write(std::string_view bytes) override {
    bytes_ += bytes;
    writes.push_back({glyphs_.asked, bytes.size()});
  }
  struct Piece {
    int textsAsked;
    std::size_t size;
  };
  std::vector<Piece> writes;
  std::string bytes_;

 private:
  const CountingGlyphs& glyphs_;
};

// An R12 drawing without handles holding `count` TEXTs "AB" on layer NOTES.
std::string DrawingOfTexts(int count) {
  std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 0; i < count; ++i) {
    text += "  0\r\nTEXT\r\n  8\r\nNOTES\r\n 10\r\n" + std::to_string(10 * i) + "\r\n 20\r\n0.0\r\n 40\r\n3.0\r\n";
    text += "  1\r\nAB\r\n";
  }
  return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The lettering reaches the file while it is being made: pieces of it are
// written before the later TEXTs are lettered, none of them large, rather
// than the whole drawing made in memory first.
TEST(StreamedConversion, LetteringIsWrittenWhileTheLaterTextsAreStillToBeLettered) {
  const Drawing drawing = Drawing::Read(DrawingOfTexts(3));
  ConversionOptions options;
  options.fallbackFont = CanvasFont{"Liberation Sans"};
  options.lettering.hatchPitch = 0.0005;  // some megabytes of LINEs for each TEXT
  CountingGlyphs glyphs;
  const ConvertedDrawing converted = PlanConversion(drawing, options, {}, glyphs);
  ASSERT_EQ(converted.Report().converted.size(), 3u);
  EXPECT_EQ(glyphs.asked, 3);  // the counting pass

  WatchingSink sink(glyphs);
  converted.WriteTo(sink);
  EXPECT_EQ(glyphs.asked, 6);
  ASSERT_GT(sink.bytes_.size(), 6'000'000u);
  const auto whileFirstLettered = [](const WatchingSink::Piece& piece) { return piece.textsAsked == 4; };
  EXPECT_TRUE(std::any_of(sink.writes.begin(), sink.writes.end(), whileFirstLettered));
  std::size_t largest = 0;
  for (const WatchingSink::Piece& piece : sink.writes) largest = std::max(largest, piece.size);
  EXPECT_LT(largest, 2'000'000u);

  Drawing edited = drawing;
  CountingGlyphs inMemory;
  ConvertTexts(edited, options, {}, inMemory);
  EXPECT_TRUE(sink.bytes_ == edited.Bytes());
}

}  // namespace
}  // namespace hollowtype
