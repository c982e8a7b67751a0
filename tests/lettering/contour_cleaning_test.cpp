/*
 * Checks CleanContour on plain points, points with marks and vertices with bulges. It edits its
 * argument in place and returns whether the contour still encloses something, so the tests look at
 * both the result and what is left in the vector.
 */
#include "lettering/contour_cleaning.h"

#include <gtest/gtest.h>

#include <vector>

namespace hollowtype {
namespace {

struct CleaningCase {
  const char* name;
  std::vector<DrawingPoint> points;
  bool kept;
  std::size_t left;  // points left when kept
};

TEST(CleanContour, DropsRepeatsAndContoursThatEncloseNothing) {
  const CleaningCase cases[] = {
      {"one point", {{7, 7}}, false, 0},
      {"one point again and again", {{7, 7}, {7, 7}, {7, 7}}, false, 0},
      {"two points", {{0, 0}, {5, 0}}, false, 0},
      {"three points on a line", {{0, 0}, {10, 5}, {4, 2}}, false, 0},
      {"a line within the last decimal", {{0, 0}, {10, 0.0000004L}, {5, -0.0000004L}, {3, 0}}, false, 0},
      {"a triangle", {{0, 0}, {10, 0}, {0, 0.00001L}}, true, 3},
      {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 4},
      {"a point written as the one before", {{0, 0}, {10, 0}, {10.0000001L, 0.0000002L}, {10, 10}}, true, 3},
      {"a last point written as the first", {{0, 0}, {10, 0}, {10, 10}, {0.0000003L, 0}}, true, 3},
      {"apart in the last decimal", {{0, 0}, {10, 0}, {10.000001L, 0}, {10, 10}}, true, 4},
  };
  for (const CleaningCase& c : cases) {
    std::vector<DrawingPoint> points = c.points;
    EXPECT_EQ(CleanContour(points), c.kept) << c.name;
    // For a refused contour the points left over are not checked, so the zeros in the table mean
    // nothing.
    if (c.kept) {
      EXPECT_EQ(points.size(), c.left) << c.name;
    }
  }
}

TEST(CleanContour, MarksOfDroppedPointsPassToThePointKept) {
  // Points 1 and 2 are equal and the mark sits on the second. One of them goes, and the mark must
  // move to index 1 and not vanish with it.
  std::vector<DrawingPoint> points{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
  std::vector<std::uint8_t> marks{0, 0, 1, 0};
  ASSERT_TRUE(CleanContour(points, marks));
  EXPECT_EQ(marks, (std::vector<std::uint8_t>{0, 1, 0}));
}

TEST(CleanContour, ArcsEncloseWhatTheirPointsAloneDoNot) {
  // Two half circles: a circle of two vertices.
  std::vector<ArcVertex> circle{{{0, 0}, 1}, {{2, 0}, 1}};
  EXPECT_TRUE(CleanContour(circle));
  EXPECT_EQ(circle.size(), 2u);
  std::vector<ArcVertex> flat{{{0, 0}, 0}, {{2, 0}, 0}};
  EXPECT_FALSE(CleanContour(flat));
  std::vector<ArcVertex> hairline{{{0, 0}, 0.0000001}, {{2, 0}, 0}};  // rises a tenth of a millionth
  EXPECT_FALSE(CleanContour(hairline));
}

TEST(CleanContour, ArcOfNoLengthPassesItsSuccessorsBulge) {
  // A bulge belongs to the arc from its vertex to the next. The 0.5 therefore describes an arc
  // from (4, 0) to itself and is dropped with it, while the 1 must survive.
  std::vector<ArcVertex> vertices{{{0, 0}, 0}, {{4, 0}, 0.5}, {{4, 0}, 1}, {{4, 4}, 0}};
  ASSERT_TRUE(CleanContour(vertices));
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_EQ(vertices[1].bulge, 1);  // the arc from (4, 0) to (4, 4)
}

}  // namespace
}  // namespace hollowtype
