// The DXF writer as the lettering's sink: the same bytes as the entity
// functions write, streamed in chunks, layers in the locale's character set.
#include "dxf/dxf_lettering_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/dxf_entities.h"
#include "tools/private_locale.h"
#include "tools/recording_sink.h"

namespace hollowtype {
namespace {

using test::StringSink;

// Enough contours that the text is many times one chunk.
std::vector<std::vector<DrawingPoint>> ManyContours() {
  std::vector<std::vector<DrawingPoint>> contours;
  for (int c = 0; c < 400; ++c) {
    std::vector<DrawingPoint> contour;
    for (int i = 0; i < 20; ++i) contour.push_back({c + i / 3.0L, -i * 0.1L});
    contours.push_back(contour);
  }
  return contours;
}

TEST(DxfLetteringWriter, StreamsTheBytesTheEntityFunctionsWrite) {
  const auto contours = ManyContours();
  const std::vector<HatchPiece> pieces = {{{0, 1}, {2, 1}}, {{-0.5L, 3}, {7, 3.0000005L}}};

  StringSink out;
  DxfLetteringWriter writer(out);
  writer.BeginDrawing(kIjcadVersionVariable);
  for (const auto& contour : contours) writer.Contour("Lettering", contour);
  writer.HatchPieces("Lettering", pieces);
  writer.EndDrawing();

  DxfLines expected;
  AppendDxfHead(expected, kIjcadVersionVariable);
  for (const auto& contour : contours) AppendPolyline(expected, "Lettering", contour);
  for (const HatchPiece& p : pieces) AppendLine(expected, "Lettering", p.from.x, p.from.y, p.to.x, p.to.y);
  AppendDxfTail(expected);

  EXPECT_EQ(out.text, expected.Text());
  // Handed over in chunks as they filled, not kept whole until the end.
  ASSERT_GT(expected.Size(), 4u << 16);
  EXPECT_GE(static_cast<std::size_t>(out.writes), expected.Size() >> 16);
}

TEST(DxfLetteringWriter, NothingReachesTheSinkBeforeAChunkIsFull) {
  StringSink out;
  DxfLetteringWriter writer(out);
  writer.BeginDrawing(kAcadVersionVariable);
  const std::vector<DrawingPoint> triangle = {{0, 0}, {1, 0}, {0, 1}};
  writer.Contour("0", triangle);
  EXPECT_EQ(out.writes, 0);
  writer.EndDrawing();
  EXPECT_EQ(out.writes, 1);
  EXPECT_EQ(out.text.substr(out.text.size() - 5), "EOF\r\n");
}

class DxfLetteringWriterLocale : public ::testing::Test {
 protected:
  void TearDown() override { test::RestoreDefaultLocale(); }
};

TEST_F(DxfLetteringWriterLocale, LayerNameIsWrittenInTheLocaleCharacterSet) {
  ASSERT_TRUE(test::UsePrivateLocale("ja_JP", "EUC-JP"));
  StringSink out;
  DxfLetteringWriter writer(out);
  writer.BeginDrawing(kAcadVersionVariable);
  const std::vector<DrawingPoint> triangle = {{0, 0}, {1, 0}, {0, 1}};
  writer.Contour("文字\xF0\x9F\x98\x80", triangle);  // 文字 and U+1F600, which EUC-JP cannot hold
  writer.HatchPieces("0", std::vector<HatchPiece>{{{0, 0}, {1, 0}}});
  writer.EndDrawing();
  EXPECT_NE(out.text.find("  0\r\nPOLYLINE\r\n  8\r\n\xCA\xB8\xBB\xFA?\r\n"), std::string::npos);
  EXPECT_NE(out.text.find("  0\r\nVERTEX\r\n  8\r\n\xCA\xB8\xBB\xFA?\r\n"), std::string::npos);
  EXPECT_NE(out.text.find("  0\r\nLINE\r\n  8\r\n0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace hollowtype
