#include "strokefonts/shx_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strokefonts/shx_writer.h"
#include "strokefonts/stroke_font_error.h"
#include "strokefonts/stroke_font_expectations.h"

namespace hollowtype {
namespace {

using Strokes = std::vector<std::vector<ExpectedVertex>>;

struct ShapeCase {
  const char* name;
  const char* bytes;  // the drawing of "A"
  Strokes strokes;
  double advance;
};

// One shape "A" in a font of shapes 1.0, drawn from the pen at (0,0), with
// two subshapes: "B" a unit step right, "C" the same, then the pen lifted.
StrokeFont FontWithA(const char* bytes) {
  return ParseShxFont(WriteShapeFont("test", 8, 2, {{0x41, "A", bytes}, {0x42, "B", "010,0"}, {0x43, "C", "010,2,0"}}),
                      "test.shx");
}

TEST(ParseShxFont, EachCodeDrawsAsACadProgramDrawsIt) {
  const double quarterBulge = 0.41421356237309503;  // tan(90° / 4)
  const ShapeCase cases[] = {
      {"vector bytes: length and direction", "014,010,0", {{{0, 0}, {0, 1}, {1, 1}}}, 1},
      {"direction 1 is (1, 1/2)", "021,0", {{{0, 0}, {2, 1}}}, 2},
      {"pen up (2) and down (1)", "2,010,1,014,0", {{{1, 0}, {1, 1}}}, 1},
      {"scale multiplied (4) and divided (3)", "4,3,010,3,3,010,0", {{{0, 0}, {3, 0}, {4, 0}}}, 4},
      {"position pushed (5) and popped (6)", "5,014,6,010,0", {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}, 1},
      {"subshape (7) with the pen where it is", "7,042,7,042,0", {{{0, 0}, {1, 0}, {2, 0}}}, 2},
      {"a subshape starts with the pen down", "2,014,7,042,0", {{{0, 1}, {1, 1}}}, 1},
      {"the pen stays as a subshape leaves it", "7,043,010,0", {{{0, 0}, {1, 0}}}, 2},
      {"displacement (8)", "8,(-2,3),0", {{{0, 0}, {-2, 3}}}, -2},
      {"displacements (9) to (0,0)", "9,(1,1),(2,-1),(0,0),0", {{{0, 0}, {1, 1}, {3, 0}}}, 3},
      {"octant arc (10): half a circle counter-clockwise", "10,(2,004),0", {{{0, 0, 1}, {-4, 0}}}, -4},
      {"octant arc (10): a whole circle clockwise", "10,(1,080),0", {{{0, 0, -1}, {-2, 0, -1}, {0, 0}}}, 0},
      {"fractional arc (11): two whole octants", "11,(0,0,0,2,002),0", {{{0, 0, quarterBulge}, {-2, 2}}}, -2},
      {"fractional arc (11): from half an octant",
       "11,(128,0,0,2,002),0",
       {{{0, 0, 0.3033466836073424}, {-1.8477590650225735, 1.2346331352698203}}},
       -1.8477590650225735},
      {"bulge arc (12)", "12,(0,4,127),0", {{{0, 0, 1}, {0, 4}}}, 0},
      {"bulge arcs (13) to (0,0)", "13,(2,0,-127),(2,0,0),(0,0),0", {{{0, 0, -1}, {2, 0}, {4, 0}}}, 4},
      {"vertical only (14): the next command is skipped", "14,8,(0,-5),010,0", {{{0, 0}, {1, 0}}}, 1},
      {"vertical only (14) before a list", "14,9,(1,1),(0,0),010,0", {{{0, 0}, {1, 0}}}, 1},
      {"an arc with the pen up moves", "2,12,(0,4,127),1,010,0", {{{0, 4}, {1, 4}}}, 1},
  };
  for (const ShapeCase& c : cases) {
    try {
      const StrokeGlyph glyph = FontWithA(c.bytes).glyphs.at(U'A');
      EXPECT_EQ(StrokesOf(glyph), c.strokes) << c.name;
      EXPECT_NEAR(static_cast<double>(glyph.advance), c.advance, 1e-12) << c.name;
    } catch (const StrokeFontError& error) {
      ADD_FAILURE() << c.name << ": " << error.what();
    }
  }
}

TEST(ParseShxFont, ShapeFontKeepsItsRecordAndSingleByteCodes) {
  const StrokeFont font = FontWithA("010,0");
  EXPECT_EQ(font.codes, GlyphCodes::kSingleByte);
  EXPECT_EQ(font.metrics.name, "test");
  EXPECT_EQ(font.metrics.capitalHeight, 8);
  EXPECT_EQ(font.metrics.descent, 2);
  EXPECT_EQ(font.glyphs.size(), 3u);
}

TEST(ParseShxFont, UnicodeFontNumbersItsShapesByCodePoint) {
  const std::string bytes =
      WriteUnifont("uni", 10, 3, {{0x6F22, "", "7,(06F,023),014,0"}, {0x6F23, "", "020,0"}, {0x41, "", "010,0"}});
  const StrokeFont font = ParseShxFont(bytes, "uni.shx");
  EXPECT_EQ(font.codes, GlyphCodes::kUnicode);
  EXPECT_EQ(font.metrics.name, "uni");
  EXPECT_EQ(font.metrics.capitalHeight, 10);
  EXPECT_EQ(font.metrics.descent, 3);
  // The subshape's number is two bytes, high first.
  EXPECT_EQ(StrokesOf(font.glyphs.at(U'漢')), (Strokes{{{0, 0}, {2, 0}, {2, 1}}}));
  EXPECT_EQ(StrokesOf(font.glyphs.at(U'A')), (Strokes{{{0, 0}, {1, 0}}}));
}

TEST(ParseShxFont, BigFontKeepsItsLeadByteRangesAndDoubleByteCodes) {
  const std::string bytes =
      WriteBigfont("big", 8, 0, {{0x81, 0x9F}, {0xE0, 0xFC}},
                   {{0x889F, "", "7,(088,0A0),014,0"}, {0x88A0, "", "020,0"}, {0xE040, "", "2,010,1,014,0"}});
  const StrokeFont font = ParseShxFont(bytes, "big.shx");
  EXPECT_EQ(font.codes, GlyphCodes::kDoubleByte);
  ASSERT_EQ(font.leadByteRanges.size(), 2u);
  EXPECT_EQ(font.leadByteRanges[0].first, 0x81u);
  EXPECT_EQ(font.leadByteRanges[0].last, 0x9Fu);
  EXPECT_EQ(font.leadByteRanges[1].first, 0xE0u);
  EXPECT_EQ(font.leadByteRanges[1].last, 0xFCu);
  EXPECT_EQ(font.metrics.capitalHeight, 8);
  EXPECT_EQ(font.glyphs.size(), 3u);
  EXPECT_EQ(StrokesOf(font.glyphs.at(0x889F)), (Strokes{{{0, 0}, {2, 0}, {2, 1}}}));
  EXPECT_EQ(StrokesOf(font.glyphs.at(0xE040)), (Strokes{{{1, 0}, {1, 1}}}));
}

struct BadShape {
  const char* name;
  const char* bytes;   // the drawing of "A"
  const char* reason;  // part of the message
};

TEST(ParseShxFont, RefusesHostileShapesNamingTheByte) {
  const BadShape cases[] = {
      {"no end code", "010,014", "途切れ"},
      {"an argument past the end", "8,(1", "途切れ"},
      {"an unknown code", "15,0", "15"},
      {"a subshape not there", "7,044,0", "0x44"},
      {"a shape that calls itself", "7,041,0", "深すぎ"},
      {"a scale of 0", "4,0,010,0", "0 です"},
      {"a scale beyond reason", "4,255,4,255,4,255,010,0", "倍率"},
      {"a position popped never pushed", "6,0", "保存されていない"},
      {"positions pushed past the stack", "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,0", "深すぎ"},
      {"an arc of radius 0", "10,(0,004),0", "半径"},
      {"an arc of nine octants", "10,(1,009),0", "八分円"},
      {"a bulge of -128", "12,(1,1,-128),0", "-127"},
  };
  for (const BadShape& c : cases) {
    try {
      FontWithA(c.bytes);
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const StrokeFontError& error) {
      EXPECT_EQ(error.Where(), StrokeFontError::Place::kByteOffset) << c.name;
      EXPECT_NE(std::string(error.what()).find("test.shx"), std::string::npos) << c.name << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

TEST(ParseShxFont, TheByteOffsetIsThatOfTheFaultyCode) {
  const std::string bytes = WriteShapeFont("test", 8, 2, {{0x41, "A", "010,15,0"}});
  try {
    ParseShxFont(bytes, "test.shx");
    FAIL() << "read without error";
  } catch (const StrokeFontError& error) {
    EXPECT_EQ(bytes[error.Position()], 15);
    EXPECT_EQ(bytes[error.Position() - 1], 0x10);
  }
}

TEST(ParseShxFont, SubshapesThatMultiplyAreStoppedByTheFontsBudget) {
  // Each shape draws the next twice: 2^15 times the last, from each of 16
  // shapes; the font's budget ends it with an error, soon.
  std::vector<ShapeSource> shapes;
  for (int number = 1; number <= 16; ++number) {
    char bytes[48];
    std::snprintf(bytes, sizeof bytes, "7,%d,7,%d,2,010,0", number + 1, number + 1);
    shapes.push_back({static_cast<std::uint32_t>(number), "", number == 16 ? "2,010,0" : bytes});
  }
  for (int copy = 17; copy < 200; ++copy) shapes.push_back({static_cast<std::uint32_t>(copy), "", "7,1,0"});
  EXPECT_THROW(ParseShxFont(WriteShapeFont("bomb", 8, 2, shapes), "bomb.shx"), StrokeFontError);
}

TEST(ParseShxFont, EveryCutOfAFontIsReadOrRefusedNeverMore) {
  const std::vector<std::string> fonts{
      WriteShapeFont("test", 8, 2, {{0x41, "A", "5,014,6,11,(0,0,0,2,002),0"}, {0x42, "B", "7,041,0"}}),
      WriteUnifont("uni", 10, 3, {{0x6F22, "", "7,(0,041),014,0"}, {0x41, "", "12,(0,4,127),0"}}),
      WriteBigfont("big", 8, 0, {{0x81, 0x9F}}, {{0x889F, "", "7,(088,0A0),014,0"}, {0x88A0, "", "020,0"}}),
  };
  for (const std::string& font : fonts) {
    for (std::size_t size = 0; size < font.size(); ++size) {
      try {
        ParseShxFont(std::string_view(font).substr(0, size), "cut.shx");
      } catch (const StrokeFontError& error) {
        EXPECT_NE(std::string(error.what()).find("cut.shx"), std::string::npos);
      }
    }
  }
}

TEST(ParseShxFont, RefusesFilesThatAreNoShapeFont) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no signature", "AutoCAD-86 shapes 2.0\r\n\x1A"},
      {"a big font's shape outside the file",
       WriteBigfont("big", 8, 0, {{0x81, 0x9F}}, {{0x889F, "", "020,0"}}).substr(0, 60)},
      {"a lead-byte range backwards", WriteBigfont("big", 8, 0, {{0x9F, 0x81}}, {})},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ParseShxFont(c.bytes, "bad.shx"), StrokeFontError) << c.name;
  }
}

}  // namespace
}  // namespace hollowtype
