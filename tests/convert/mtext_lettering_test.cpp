// The inline codes of an MTEXT carried into its lettering.

#include "convert/mtext_lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace hollowtype {
namespace {

constexpr double kHeight = 2.5;

struct Box {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  double Width() const { return maxX - minX; }
};

// The box of the outlines of an MTEXT of `contents`, top left at the origin,
// lettered in Liberation Sans.
Box BoxOf(const std::string& contents, double rotationDegrees = 0) {
  static GlyphCanvases glyphs;
  MTextEntity mtext;
  mtext.values.contents = contents;
  mtext.values.height = kHeight;
  mtext.values.rotationDegrees = rotationDegrees;
  Box box;
  LetterMText(mtext, CanvasFont{"Liberation Sans"}, {}, glyphs, [&](const InsertableEntity& entity) {
    for (const InsertableVertex& vertex : std::get<InsertablePolyline>(entity).vertices) {
      box.minX = std::min(box.minX, vertex.at.x), box.maxX = std::max(box.maxX, vertex.at.x);
      box.minY = std::min(box.minY, vertex.at.y), box.maxY = std::max(box.maxY, vertex.at.y);
    }
  });
  return box;
}

struct ScaledCase {
  const char* name;
  const char* contents;
  double x, y;  // the box of "HEX", times these
};

class MTextScaled : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(MTextScaled, CodesOfSizeScaleTheLettering) {
  const Box plain = BoxOf("HEX"), box = BoxOf(GetParam().contents);
  EXPECT_NEAR(box.minX, plain.minX * GetParam().x, 1e-9);
  EXPECT_NEAR(box.maxX, plain.maxX * GetParam().x, 1e-9);
  EXPECT_NEAR(box.minY, plain.minY * GetParam().y, 1e-9);
  EXPECT_NEAR(box.maxY, plain.maxY * GetParam().y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Codes, MTextScaled,
                         ::testing::Values(ScaledCase{"HeightFactor", "\\H2x;HEX", 2, 2},
                                           ScaledCase{"Height", "\\H5;HEX", 2, 2},
                                           ScaledCase{"HeightFactorsMultiply", "{\\H2x;\\H1.5x;HEX}", 3, 3},
                                           ScaledCase{"WidthFactor", "\\W2;HEX", 2, 1},
                                           ScaledCase{"BothInAGroup", "{\\W0.5;\\H2x;HEX}", 1, 2}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct SameCase {
  const char* name;
  const char* contents;
  const char* plain;
};

class MTextSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(MTextSame, CodesThatDrawNothingChangeNothing) {
  const Box plain = BoxOf(GetParam().plain), box = BoxOf(GetParam().contents);
  EXPECT_DOUBLE_EQ(box.minX, plain.minX);
  EXPECT_DOUBLE_EQ(box.maxX, plain.maxX);
  EXPECT_DOUBLE_EQ(box.minY, plain.minY);
  EXPECT_DOUBLE_EQ(box.maxY, plain.maxY);
}

INSTANTIATE_TEST_SUITE_P(Codes, MTextSame,
                         ::testing::Values(SameCase{"ColourUnderlineOverline", "{\\C1;\\LH\\lE\\OX\\o}", "HEX"},
                                           SameCase{"TrueColourStrikeThrough", "\\c255;\\KHEX\\k", "HEX"},
                                           SameCase{"GroupEndsItsHeight", "{\\H2x;}HEX", "HEX"},
                                           SameCase{"StackedFraction", "\\S1/2;", "1/2"},
                                           SameCase{"StackedTolerance", "\\S1^2;", "1/2"},
                                           SameCase{"NoBreakSpace", "H\\~X", "H X"},
                                           SameCase{"ParagraphProperties", "\\pxqc;\\A1;HEX", "HEX"},
                                           // A coded line end breaks no line within the run.
                                           SameCase{"CodedLineEnds", "H%%010E%%013X", "HEX"},
                                           // A shape font, named by its file or with ".shx", is the
                                           // MTEXT's own font.
                                           SameCase{"ShapeFontFile", "\\Fromans|c0;HEX", "HEX"},
                                           SameCase{"ShapeFontFileWithShx", "{\\Ftxt.shx;HEX}", "HEX"},
                                           SameCase{"ShapeFontWithShx", "\\fRomanS.SHX|b0;HEX", "HEX"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(MTextCodes, TrackingSpacesTheCharactersAndObliqueSlantsThem) {
  const Box plain = BoxOf("HEX");
  // Twice the spacing: each of the two gaps grows by the average advance,
  // about as wide as a letter.
  const Box tracked = BoxOf("\\T2;HEX");
  EXPECT_DOUBLE_EQ(tracked.minX, plain.minX);
  EXPECT_GT(tracked.Width(), plain.Width() + 1.2 * kHeight);
  EXPECT_LT(tracked.Width(), plain.Width() + 2.4 * kHeight);
  EXPECT_DOUBLE_EQ(tracked.maxY, plain.maxY);
  const Box tight = BoxOf("\\T0.5;HEX");
  EXPECT_LT(tight.Width(), plain.Width());

  // The top right corner of "I", a bar, moves right by the height times the
  // tangent; its foot stays.
  const Box bar = BoxOf("I"), slanted = BoxOf("\\Q20;I");
  EXPECT_NEAR(slanted.maxX - bar.maxX, kHeight * std::tan(20 * std::numbers::pi / 180), 1e-6 * kHeight);
  EXPECT_NEAR(slanted.minX, bar.minX, 1e-9);
  EXPECT_DOUBLE_EQ(slanted.maxY, bar.maxY);
}

TEST(MTextCodes, FontCodesNameTheFaceBoldAndItalic) {
  MTextEntity mtext;
  mtext.values.contents = "A{\\fLiberation Serif|b1|i1;B}\\Ftxt.shx;C\\Fromans|c0;D";
  const CanvasFont own{"Liberation Sans"};
  EXPECT_EQ(FontsOfMText(mtext, own), (std::vector<CanvasFont>{own, CanvasFont{"Liberation Serif", true, true}}));
  // Lettered in the face named: the serif bold "HEX" is not the sans one.
  const Box sans = BoxOf("HEX"), serif = BoxOf("\\fLiberation Serif|b1|i0;HEX");
  EXPECT_GT(std::fabs(serif.Width() - sans.Width()), 0.02 * sans.Width());
  EXPECT_NEAR(serif.maxY, sans.maxY, 0.02 * kHeight);
}

TEST(MTextCodes, TheBlockTurnsAboutTheInsertionPoint) {
  const Box turned = BoxOf("HEX\\PHEX", 90);
  const Box plain = BoxOf("HEX\\PHEX");
  EXPECT_NEAR(turned.minX, -plain.maxY, 1e-9);
  EXPECT_NEAR(turned.maxX, -plain.minY, 1e-9);
  EXPECT_NEAR(turned.minY, plain.minX, 1e-9);
  EXPECT_NEAR(turned.maxY, plain.maxX, 1e-9);
}

}  // namespace
}  // namespace hollowtype
