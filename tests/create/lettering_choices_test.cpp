#include <gtest/gtest.h>

#include "create/create_boxes.h"

namespace hollowtype {
namespace {

// What the window letters a picked TEXT with: every section of its settings
// dialog counts, the typesetting as much as the cutter's outline, as they do
// for the command line's conversions.
TEST(LetteringChoicesOfTheBoxes, CarryTheTypesettingAndTheCuttersOutline) {
  CreateBoxes boxes;
  boxes.typesetting.kerning = true;
  boxes.typesetting.letterSpacingText = u"0.5";
  boxes.typesetting.vertical = true;
  boxes.cutting.arcs = true;
  boxes.cutting.offsetText = u"0.1";

  const LetteringChoices choices = ParseLetteringChoices(boxes);
  EXPECT_TRUE(choices.typesetting.kerning);
  EXPECT_EQ(choices.typesetting.letterSpacing, 0.5);
  EXPECT_TRUE(choices.typesetting.vertical);
  EXPECT_TRUE(choices.shape.arcs);
  EXPECT_EQ(choices.shape.offset, 0.1);
}

}  // namespace
}  // namespace hollowtype
