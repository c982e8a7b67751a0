#include <gtest/gtest.h>

#include "create/create_boxes.h"

namespace hollowtype {
namespace {

// What the window letters a picked TEXT with: every section of its settings
// dialog counts, the typesetting as much as the cutter's outline, as they do
// for the command line's conversions.
TEST(LetteringChoicesOfTheBoxes, CarryTheTypesettingAndTheCuttersOutline) {
  CreateBoxes boxes;
  boxes.dialogRows["--kerning"] = "1";
  boxes.dialogRows["--letter-spacing"] = "0.5";
  boxes.dialogRows["--vertical"] = "1";
  boxes.dialogRows["--arcs"] = "1";
  boxes.dialogRows["--offset"] = "0.1";

  const LetteringChoices choices = ParseLetteringChoices(boxes);
  EXPECT_TRUE(choices.typesetting.kerning);
  EXPECT_EQ(choices.typesetting.letterSpacing, 0.5);
  EXPECT_TRUE(choices.typesetting.vertical);
  EXPECT_TRUE(choices.shape.arcs);
  EXPECT_EQ(choices.shape.offset, 0.1);
}

}  // namespace
}  // namespace hollowtype
