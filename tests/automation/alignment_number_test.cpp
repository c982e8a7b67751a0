#include <gtest/gtest.h>

#include "automation/automation_members.h"

namespace hollowtype::automation {
namespace {

// The alignments as CAD programs number them (AcAlignment), both ways.
TEST(AlignmentNumber, IsTheCadProgramsNumberAndReadsBack) {
  struct Case {
    int horizontal, vertical;
    std::int32_t number;
  };
  const Case cases[] = {
      {kTextLeft, kTextBaseline, 0},
      {kTextCenter, kTextBaseline, 1},
      {kTextRight, kTextBaseline, 2},
      {kTextAligned, kTextBaseline, 3},
      {kTextMiddle, kTextBaseline, 4},
      {kTextFit, kTextBaseline, 5},
      {kTextLeft, kTextTop, 6},
      {kTextCenter, kTextTop, 7},
      {kTextRight, kTextTop, 8},
      {kTextLeft, kTextVerticalMiddle, 9},
      {kTextCenter, kTextVerticalMiddle, 10},
      {kTextRight, kTextVerticalMiddle, 11},
      {kTextLeft, kTextBottom, 12},
      {kTextCenter, kTextBottom, 13},
      {kTextRight, kTextBottom, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlignmentNumber(c.horizontal, c.vertical), c.number) << c.horizontal << "/" << c.vertical;
    TextValues text;
    SetAlignment(text, c.number);
    EXPECT_EQ(text.horizontalAlignment, c.horizontal) << c.number;
    EXPECT_EQ(text.verticalAlignment, c.vertical) << c.number;
  }
  // "fit" takes no vertical alignment: CAD programs ignore one a file gives it.
  EXPECT_EQ(AlignmentNumber(kTextFit, kTextTop), 5);
}

}  // namespace
}  // namespace hollowtype::automation
