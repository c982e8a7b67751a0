// The lettering drawn as pixels: where the lines fall, that the picture does
// not depend on the order of the lines, the views and the recorded points.
#include "raster/lettering_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "raster/raster_view.h"
#include "raster/recorded_lettering.h"

namespace hollowtype::test {
namespace {

// A view of `width` x `height` pixels at one pixel to the unit, the drawing's
// (0, 0) at the top left corner of the picture: pixel (i, j) covers x from i
// to i + 1 and y from -j - 1 to -j.
RasterView UnitView(int width, int height) { return {1.0, 0.0, 0.0, width, height}; }

FilePoint At(double x, double y) { return {x, y}; }

std::vector<int> Row(const GrayPicture& picture, int y) {
  std::vector<int> row;
  for (int x = 0; x < picture.width; ++x) row.push_back(picture.At(x, y));
  return row;
}

TEST(LetteringRaster, ALineThroughPixelCentresBlackensExactlyThosePixels) {
  RecordedLettering lettering;
  lettering.hatchLines.push_back({At(2.5, -3.5), At(7.5, -3.5)});
  const GrayPicture picture = RasterizeLettering(lettering, UnitView(10, 6));
  ASSERT_EQ(picture.width, 10);
  ASSERT_EQ(picture.height, 6);
  // Full coverage from the first to the last centre; the ends cover half of
  // their pixels, as the line ends at their centres.
  EXPECT_EQ(Row(picture, 3), (std::vector<int>{255, 255, 127, 0, 0, 0, 0, 127, 255, 255}));
  for (int y : {0, 1, 2, 4, 5}) EXPECT_EQ(Row(picture, y), std::vector<int>(10, 255)) << y;
}

TEST(LetteringRaster, ALineBetweenTwoRowsSharesItsInkBetweenThem) {
  RecordedLettering lettering;
  lettering.hatchLines.push_back({At(0, -2.75), At(10, -2.75)});  // a quarter below the centres of row 2
  const GrayPicture picture = RasterizeLettering(lettering, UnitView(10, 6));
  EXPECT_EQ(picture.At(5, 2), 255 - 191);
  EXPECT_EQ(picture.At(5, 3), 255 - 64);
  EXPECT_EQ(picture.At(5, 1), 255);
}

TEST(LetteringRaster, AContourIsClosedAndSteepLinesAreDrawnByRows) {
  RecordedLettering lettering;
  lettering.contours.push_back({At(1.5, -1.5), At(6.5, -1.5), At(6.5, -8.5), At(1.5, -8.5)});
  const GrayPicture picture = RasterizeLettering(lettering, UnitView(9, 10));
  for (int y = 2; y <= 7; ++y) {
    EXPECT_EQ(picture.At(1, y), 0) << "left side, closing the contour, row " << y;
    EXPECT_EQ(picture.At(6, y), 0) << "right side, row " << y;
    EXPECT_EQ(picture.At(3, y), 255) << "inside, row " << y;
  }
  for (int x = 2; x <= 5; ++x) {
    EXPECT_EQ(picture.At(x, 1), 0) << x;
    EXPECT_EQ(picture.At(x, 8), 0) << x;
  }
}

TEST(LetteringRaster, ThePictureDoesNotDependOnTheOrderOfTheLines) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-5, 45);
  RecordedLettering lettering;
  for (int i = 0; i < 200; ++i) {
    lettering.hatchLines.push_back(
        {At(coordinate(random), -coordinate(random)), At(coordinate(random), -coordinate(random))});
  }
  const RasterView view = UnitView(40, 40);
  const GrayPicture picture = RasterizeLettering(lettering, view);
  std::shuffle(lettering.hatchLines.begin(), lettering.hatchLines.end(), random);
  for (FileLine& line : lettering.hatchLines) std::swap(line.from, line.to);
  EXPECT_EQ(RasterizeLettering(lettering, view).pixels, picture.pixels);
}

TEST(LetteringRaster, LinesFarOutsideThePictureCostNothingAndLinesAcrossItAreCut) {
  RecordedLettering lettering;
  lettering.hatchLines.push_back({At(-1e12, -2.5), At(1e12, -2.5)});
  lettering.hatchLines.push_back({At(-1e12, 1e12), At(-1e11, 1e12)});
  const GrayPicture picture = RasterizeLettering(lettering, UnitView(8, 4));
  EXPECT_EQ(Row(picture, 2), std::vector<int>(8, 0));
  EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0), 8);
}

// A closed contour and the same contour with every edge cut into `pieces`
// equal collinear pieces, as a fine tolerance or an arc's chords cut it.
struct FineCutCase {
  const char* name;
  std::vector<FilePoint> corners;
  int pieces;
};

std::vector<FilePoint> CutIntoPieces(const std::vector<FilePoint>& corners, int pieces) {
  std::vector<FilePoint> cut;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const FilePoint& from = corners[i];
    const FilePoint& to = corners[(i + 1) % corners.size()];
    for (int k = 0; k < pieces; ++k) {
      const double t = static_cast<double>(k) / pieces;
      cut.push_back(At(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)));
    }
  }
  return cut;
}

std::vector<FilePoint> Octagon(double centreX, double centreY, double radius) {
  std::vector<FilePoint> corners;
  for (int i = 0; i < 8; ++i) {
    const double angle = (i + 0.3) * std::numbers::pi / 4;
    corners.push_back(At(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)));
  }
  return corners;
}

long long InkOf(const GrayPicture& picture) {
  long long ink = 0;
  for (std::uint8_t pixel : picture.pixels) ink += 255 - pixel;
  return ink;
}

void PrintTo(const FineCutCase& sample, std::ostream* out) { *out << sample.name; }

class FineCutContour : public testing::TestWithParam<FineCutCase> {};

// However finely a contour is cut, its picture stays the picture of its long
// edges: the same pixels, as dark, with no faint dots where the pieces meet.
TEST_P(FineCutContour, LooksLikeTheContourOfLongEdges) {
  const FineCutCase& sample = GetParam();
  RecordedLettering coarse, fine;
  coarse.contours.push_back(sample.corners);
  fine.contours.push_back(CutIntoPieces(sample.corners, sample.pieces));
  const RasterView view = UnitView(80, 80);
  const GrayPicture expected = RasterizeLettering(coarse, view);
  const GrayPicture picture = RasterizeLettering(fine, view);
  int largestDifference = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    largestDifference = std::max(largestDifference, std::abs(picture.pixels[i] - expected.pixels[i]));
  }
  EXPECT_LE(largestDifference, 1);
  EXPECT_NEAR(static_cast<double>(InkOf(picture)), static_cast<double>(InkOf(expected)), InkOf(expected) * 0.002);
}

INSTANTIATE_TEST_SUITE_P(
    LetteringRaster, FineCutContour,
    testing::Values(FineCutCase{"OctagonInLongPieces", Octagon(40.2, -39.7, 30), 3},
                    FineCutCase{"OctagonAsTwoThousandChords", Octagon(40.2, -39.7, 30), 250},
                    FineCutCase{"SlantedLineInAHundredPieces", {At(5.3, -7.1), At(71.8, -52.6)}, 100},
                    FineCutCase{"ThinTriangleInPiecesOfAHundredthOfAPixel", {At(3, -3), At(75, -20), At(4, -6)}, 7000}),
    [](const testing::TestParamInfo<FineCutCase>& tested) { return std::string(tested.param.name); });

// A contour edge puts the same ink on every unit of its length whatever its
// direction, so a curve keeps one stroke weight all round.
TEST(LetteringRaster, ContourEdgesCarryTheSameInkAtEveryAngle) {
  const double length = 50;
  for (double degrees : {0.0, 10.0, 30.0, 45.0, 60.0, 90.0}) {
    const double angle = degrees * std::numbers::pi / 180;
    RecordedLettering lettering;
    // A contour of two points: the edge there and back, drawn once.
    lettering.contours.push_back(
        {At(10.3, -10.6), At(10.3 + length * std::cos(angle), -10.6 - length * std::sin(angle))});
    const double ink = InkOf(RasterizeLettering(lettering, UnitView(70, 70))) / 255.0;
    // A pixel of ink on each unit of length and the round ends' half cones;
    // sampled at the pixel centres, a few per cent either way.
    EXPECT_NEAR(ink, length + std::numbers::pi / 3, 0.03 * length) << degrees << " degrees";
  }
}

TEST(RasterView, AtAScaleHoldsTheWholeLetteringWithItsMargin) {
  RecordedLettering lettering;
  lettering.contours.push_back({At(10, 20), At(30, 20), At(30, 25)});
  const LetteringExtent extent = ExtentOf(lettering);
  EXPECT_EQ(extent.Width(), 20);
  EXPECT_EQ(extent.Height(), 5);
  const RasterView view = ViewAtScale(extent, 300 / 25.4, 12);
  EXPECT_EQ(view.width, 237 + 24 + 1);  // ceil(20 * 11.81...) and the margins
  EXPECT_EQ(view.height, 60 + 24 + 1);
  EXPECT_DOUBLE_EQ(view.left, 10 - 12 / view.pixelsPerUnit);
  EXPECT_DOUBLE_EQ(view.top, 25 + 12 / view.pixelsPerUnit);
  // Every point falls inside, away from the edges by the margin.
  const GrayPicture picture = RasterizeLettering(lettering, view);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (x < 11 || y < 11 || x >= picture.width - 11 || y >= picture.height - 11) {
        ASSERT_EQ(picture.At(x, y), 255) << x << "," << y;
      }
    }
  }
}

TEST(RasterView, APictureTooLargeIsRefused) {
  LetteringExtent extent{0, 0, 10000, 200, false};
  EXPECT_THROW(ViewAtScale(extent, 300 / 25.4, 2), PictureSizeError);  // 118,111 pixels wide
  EXPECT_NO_THROW(ViewAtScale(extent, 72 / 25.4, 2));
  LetteringExtent square{0, 0, 5000, 5000, false};
  EXPECT_THROW(ViewAtScale(square, 5, 2), PictureSizeError);  // 25,001 pixels square: too many in all
}

TEST(RasterView, FittingCentresTheLetteringAtTheLargestScale) {
  const LetteringExtent extent{0, 0, 100, 20, false};
  const RasterView wide = ViewFitting(extent, 400, 200, 10);
  EXPECT_DOUBLE_EQ(wide.pixelsPerUnit, (400 - 21) / 100.0);
  EXPECT_DOUBLE_EQ(wide.left + wide.width / (2 * wide.pixelsPerUnit), 50);
  EXPECT_DOUBLE_EQ(wide.top - wide.height / (2 * wide.pixelsPerUnit), 10);
  const RasterView tall = ViewFitting(extent, 400, 40, 10);
  EXPECT_DOUBLE_EQ(tall.pixelsPerUnit, (40 - 21) / 20.0);
}

TEST(RecordedLettering, PointsAreRecordedAsTheFilesWriteThem) {
  LetteringRecorder recorder;
  recorder.BeginDrawing("$ACADVER");
  const DrawingPoint contour[] = {{0.1234564L, -2.0000004L}, {-1e-7L, 3.0000006L}};
  recorder.Contour("0", contour);
  const HatchPiece pieces[] = {{{0.0000004L, 1}, {2.5L, 1}}};
  recorder.HatchPieces("0", pieces);
  recorder.EndDrawing();
  const RecordedLettering& lettering = recorder.Lettering();
  ASSERT_EQ(lettering.contours.size(), 1u);
  EXPECT_EQ(lettering.contours[0][0], (FilePoint{0.123456, -2.0}));
  EXPECT_EQ(lettering.contours[0][1], (FilePoint{0.0, 3.000001}));
  EXPECT_FALSE(std::signbit(lettering.contours[0][1].x));  // "0.000000", never "-0.000000"
  ASSERT_EQ(lettering.hatchLines.size(), 1u);
  EXPECT_EQ(lettering.hatchLines[0].from, (FilePoint{0.0, 1.0}));
  EXPECT_EQ(AsWrittenInFiles(-123.4567894L), -123.456789);
}

}  // namespace
}  // namespace hollowtype::test
