#include "typesetting/text_setting.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace hollowtype {
namespace {

// A font of whole-unit advances. Its glyphs carry their character as their
// one outline byte, so that the placements can tell them apart. Shaping sets
// "fi" as one ligature glyph, shortens the advance before "V" by 10 (a
// kerning pair) and, in a column, gives every upright glyph an advance of
// 200 and an offset of (-50, -170), every sideways one its width downwards.
// A glyph's outline that tells which glyph it is: a contour starting at x = the glyph's code.
CurveContour<GlyphPoint> Tagged(std::uint32_t glyph) { return {{static_cast<double>(glyph), 0}, {}}; }

class ScriptedGlyphs final : public GlyphSource {
 public:
  std::map<std::uint32_t, int> widths{{'A', 100}, {'B', 60}, {'V', 80},     {'f', 40},
                                      {'i', 20},  {' ', 30}, {0x56FD, 200}, {0x0301, 0}};
  std::vector<std::uint32_t> loads;

  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override {
    loads.push_back(code);
    glyph.advance = widths.count(code) != 0 ? widths.at(code) : 0;
    glyph.contours = {Tagged(code)};
  }

  void Shape(std::u32string_view text, TextDirection direction, bool /*kerning*/,
             std::vector<ShapedGlyph>& glyphs) override {
    for (std::size_t i = 0; i < text.size(); ++i) {
      ShapedGlyph g;
      g.code = text[i];
      g.character = i;
      const int width = widths.count(text[i]) != 0 ? widths.at(text[i]) : 0;
      if (text.substr(i, 2) == U"fi") {
        g.index = 'l';  // the ligature
        g.xAdvance = 55;
        ++i;
      } else if (direction == TextDirection::kHorizontal) {
        g.xAdvance = width - (i + 1 < text.size() && text[i + 1] == U'V' ? 10 : 0);
      } else if (direction == TextDirection::kVerticalUpright) {
        g.xOffset = -50;
        g.yOffset = -170;
        g.yAdvance = -200;
      } else {
        g.sideways = true;
        g.xOffset = -20;
        g.yAdvance = -width;
      }
      glyphs.push_back(g);
    }
  }

  void LoadShapedGlyph(const ShapedGlyph& shaped, GlyphRecord& glyph) override {
    glyph.contours = {Tagged(shaped.index != 0 ? shaped.index : shaped.code)};
  }
};

struct Placed {
  char glyph;
  double x;
  double y;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.glyph << " (" << p.x << ", " << p.y << ")";
}

class RecordedPlacement final : public GlyphPlacement {
 public:
  std::vector<Placed> placed;
  int characters = 0;
  void Place(const GlyphRecord& glyph, PenPosition pen) override {
    // The glyph is known by the low byte of the code its contour is tagged with.
    const auto tag = static_cast<std::uint32_t>(glyph.contours.at(0).start.x);
    placed.push_back({static_cast<char>(tag & 0xFF), pen.x, pen.y});
  }
  void CharacterSet() override { ++characters; }
};

SettingScale Scale(double scale, double widthFactor, double height = 10) {
  SettingScale s;
  s.settings.Scale = scale;
  s.settings.WidthFactor = widthFactor;
  s.height = height;
  return s;
}

RecordedPlacement Set(std::u32string_view text, const TypesettingOptions& options, const SettingScale& scale) {
  ScriptedGlyphs glyphs;
  RecordedPlacement placement;
  SetText(text, options, scale, glyphs, placement);
  return placement;
}

TEST(SetText, LinesStepDownByTheLineSpacingTimesTheHeight) {
  TypesettingOptions options;
  const RecordedPlacement p = Set(U"AB\r\n\nA", options, Scale(0.5, 2, 12));
  // 5/3 x 12 = 20 per line; the empty line is a line too.
  EXPECT_EQ(p.placed, (std::vector<Placed>{{'A', 0, 0}, {'B', 100, 0}, {'A', 0, -40}}));
  options.lineSpacing = 1.5;
  // An upside-down height puts the next line above: the lettering is mirrored as a whole.
  EXPECT_EQ(Set(U"A\nA", options, Scale(-0.5, 1, -12)).placed, (std::vector<Placed>{{'A', 0, 0}, {'A', 0, 18}}));
}

TEST(SetText, EachLineStandsAtTheOriginByItsAlignment) {
  struct Case {
    LineAlignment alignment;
    double widthFactor;
    double firstX;  // of "AB" (width 160), then "B" (width 60)
    double secondX;
  };
  const Case cases[] = {
      {LineAlignment::kLeft, 1, 0, 0},
      {LineAlignment::kCenter, 1, -80, -30},
      {LineAlignment::kRight, 1, -160, -60},
      {LineAlignment::kRight, -1, 160, 60},  // mirrored: the end is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + static_cast<int>(c.widthFactor));
    TypesettingOptions options;
    options.alignment = c.alignment;
    const RecordedPlacement p = Set(U"AB\nB", options, Scale(1, c.widthFactor));
    ASSERT_EQ(p.placed.size(), 3u);
    EXPECT_EQ(p.placed[0].x, c.firstX);
    EXPECT_EQ(p.placed[2].x, c.secondX);
  }
}

TEST(SetText, LetterSpacingGoesBetweenCharactersTheWayTheLineReads) {
  TypesettingOptions options;
  options.letterSpacing = 5;
  EXPECT_EQ(Set(U"AB", options, Scale(1, 1)).placed, (std::vector<Placed>{{'A', 0, 0}, {'B', 105, 0}}));
  EXPECT_EQ(Set(U"AB", options, Scale(1, -1)).placed, (std::vector<Placed>{{'A', 0, 0}, {'B', -105, 0}}));
  EXPECT_EQ(Set(U"AB", options, Scale(-1, 1)).placed, (std::vector<Placed>{{'A', 0, 0}, {'B', -105, 0}}));
  options.alignment = LineAlignment::kRight;  // no spacing after the last character
  EXPECT_EQ(Set(U"AB", options, Scale(1, 1)).placed, (std::vector<Placed>{{'A', -165, 0}, {'B', -60, 0}}));
  options.alignment = LineAlignment::kLeft;
  options.vertical = true;
  EXPECT_EQ(Set(U"国国", options, Scale(1, 1)).placed, (std::vector<Placed>{{'\xFD', -50, -170}, {'\xFD', -50, -375}}));
  EXPECT_EQ(Set(U"国国", options, Scale(-1, 1)).placed, (std::vector<Placed>{{'\xFD', 50, 170}, {'\xFD', 50, 375}}));
}

TEST(SetText, ShapedGlyphsKeepTheirPositionsAndACharacterClusterSpacesOnce) {
  TypesettingOptions options;
  options.kerning = true;
  options.letterSpacing = 1;
  const RecordedPlacement p = Set(U"AV fiB", options, Scale(2, 0.5));
  // "A" before "V" advances 90; the blank advances but is not drawn; "fi" is one glyph.
  EXPECT_EQ(p.placed, (std::vector<Placed>{{'A', 0, 0}, {'V', 91, 0}, {'l', 203, 0}, {'B', 259, 0}}));
  EXPECT_EQ(p.characters, 5);  // A, V, the blank, fi, B
}

TEST(SetText, ColumnsRunDownAndStepLeftWithUprightAndSidewaysStretches) {
  TypesettingOptions options;
  options.vertical = true;
  options.lineSpacing = 2;
  const RecordedPlacement p = Set(U"国AB\n国", options, Scale(0.5, 2, 10));
  // Upright: offset (-50 x 0.5 x 2, -170 x 0.5), advance 100 down; sideways: offset x -20, advance the width.
  EXPECT_EQ(p.placed,
            (std::vector<Placed>{{'\xFD', -50, -85}, {'A', -20, -100}, {'B', -20, -150}, {'\xFD', -90, -85}}));
  options.alignment = LineAlignment::kCenter;  // the column's middle at the origin: 100 + 50 + 30 long
  EXPECT_EQ(Set(U"国AB", options, Scale(0.5, 2, 10)).placed.front(), (Placed{'\xFD', -50, 5}));
}

TEST(SetText, OwnAdvancesGiveACharacterWithoutWidthTheWidthOfAOnlyWhenAsked) {
  TypesettingOptions options;
  SettingScale scale = Scale(1, 1);
  EXPECT_EQ(Set(U"\u0301B", options, scale).placed, (std::vector<Placed>{{'\x01', 0, 0}, {'B', 100, 0}}));
  scale.zeroAdvanceTakesWidthOfA = false;
  EXPECT_EQ(Set(U"\u0301B", options, scale).placed, (std::vector<Placed>{{'\x01', 0, 0}, {'B', 0, 0}}));
}

}  // namespace
}  // namespace hollowtype
