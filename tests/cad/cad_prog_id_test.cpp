// Which CAD program the program attaches to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/bus_automation.h"

namespace hollowtype {
namespace {

// The variable is cleared first because the test run may have inherited one, and cleared again at
// the end so that later tests in this process get the default name.
TEST(CadProgId, IsAutoCadUnlessTheEnvironmentNamesAnother) {
  ::unsetenv("HOLLOWTYPE_CAD_PROGID");
  EXPECT_EQ(CadProgId(), "AutoCAD.Application.24");
  ::setenv("HOLLOWTYPE_CAD_PROGID", "", 1);
  // An empty value counts as unset.
  EXPECT_EQ(CadProgId(), "AutoCAD.Application.24");
  ::setenv("HOLLOWTYPE_CAD_PROGID", "Other.Cad.7", 1);
  EXPECT_EQ(CadProgId(), "Other.Cad.7");
  ::unsetenv("HOLLOWTYPE_CAD_PROGID");
}

TEST(NoCadConnection, IsNeverRunningAndCannotBeAttachedTo) {
  NoCadConnection none;
  EXPECT_FALSE(none.IsAutoCadRunning());
  EXPECT_THROW(none.AttachToAutoCad(), AutomationError);
}

}  // namespace
}  // namespace hollowtype
