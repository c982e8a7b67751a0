// The look for IntelliCAD on a real X11 display: an Xvfb server of the test's
// own with small windows of the classes the look goes by.
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cad/drawing_insertion.h"
#include "cadhost/host_process.h"
#include "desktop/x11_desktop_windows.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

// An Xvfb server on a free display number, and a connection to it that makes
// windows.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With `-displayfd 1` Xvfb picks a free display number itself and writes it to its standard
    // output with a line end, so no number has to be fixed in advance.
    server_ = std::make_unique<ChildProcess>(
        "/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"},
        folder_.Path());
    // Waits for the whole line and not just for some output, as a number could arrive in parts. A
    // server that has ended stops the wait too, and the next check reports it.
    ASSERT_TRUE(WaitFor([&] { return server_->Output().find('\n') != std::string::npos || !server_->Running(); }))
        << server_->Errors();
    ASSERT_TRUE(server_->Running()) << "Xvfb did not start: " << server_->Errors();
    // Output of "99" and a line end becomes ":99".
    display_ = ":" + server_->Output().substr(0, server_->Output().find('\n'));
    connection_ = xcb_connect(display_.c_str(), nullptr);
    // `xcb_connect` does not return null on failure, so the error has to be asked for separately.
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  void TearDown() override {
    // GoogleTest runs this even when a check in `SetUp` failed, so connection and server may not
    // exist yet. The connection is closed before its server is stopped.
    if (connection_ != nullptr) xcb_disconnect(connection_);
    if (server_) server_->Stop(SIGTERM);
  }

  // A mapped window whose WM_CLASS class is `className`.
  xcb_window_t Window(xcb_window_t parent, const std::string& className) {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent, 10, 10, 60, 40, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // WM_CLASS holds two strings, the instance name and then the class, each ended by a zero byte.
    // The zeros are added as one-character strings because a "\0" literal would append nothing.
    const std::string wmClass = "test" + std::string(1, '\0') + className + std::string(1, '\0');
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
    xcb_map_window(connection_, window);
    Sync();
    return window;
  }
  // Requests are buffered and handled in order, so waiting for the reply to any query means that
  // the earlier ones have been carried out. Without this, the desktop object's own connection
  // might not see the new windows yet. The reply is the caller's to free.
  void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  // The root window's children from the bottom of the stack to the top.
  std::vector<xcb_window_t> Stack() {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    const xcb_window_t* children = xcb_query_tree_children(tree);
    // The child list lies inside the reply, so it is copied before the reply is freed.
    std::vector<xcb_window_t> stack(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return stack;
  }
  bool OnTopOf(xcb_window_t upper, xcb_window_t lower) {
    const std::vector<xcb_window_t> stack = Stack();
    // The later position in the list is the higher window. One that is not a child of the root
    // would give the end position and count as topmost, so both must be top-level windows.
    return std::find(stack.begin(), stack.end(), upper) > std::find(stack.begin(), stack.end(), lower);
  }

  ScratchFolder folder_;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

TEST_F(XvfbTest, FindsIntelliCadByItsClassesAndBringsItToTheFront) {
  const xcb_window_t intelliCad = Window(root_, "IntelliCADApplicationWindow");
  Window(intelliCad, "MDIClient");
  const xcb_window_t other = Window(root_, "OtherProgram");
  // A new window starts above its siblings. Checking that first makes the later change of order
  // proof that the probe raised the window.
  ASSERT_TRUE(OnTopOf(other, intelliCad));

  X11DesktopWindows desktop(display_);
  EXPECT_EQ(desktop.FindTopLevelWindow("IntelliCADApplicationWindow"), intelliCad);
  EXPECT_EQ(desktop.FindTopLevelWindow("MDIClient"), std::nullopt);  // not a top-level window
  EXPECT_TRUE(ProbeIntelliCad(desktop));
  EXPECT_TRUE(OnTopOf(intelliCad, other));
}

TEST_F(XvfbTest, AWindowOfThatClassWithoutItsClientAreaIsNotIntelliCad) {
  const xcb_window_t lookalike = Window(root_, "IntelliCADApplicationWindow");
  Window(lookalike, "SomethingElse");
  const xcb_window_t other = Window(root_, "OtherProgram");
  X11DesktopWindows desktop(display_);
  EXPECT_FALSE(ProbeIntelliCad(desktop));
  EXPECT_TRUE(OnTopOf(other, lookalike));  // not raised
}

TEST_F(XvfbTest, NoIntelliCadWindowAtAll) {
  Window(root_, "OtherProgram");
  X11DesktopWindows desktop(display_);
  EXPECT_FALSE(ProbeIntelliCad(desktop));
}

TEST(X11DesktopWindows, WithoutADisplayNothingIsFound) {
  X11DesktopWindows unreachable(":4095");
  EXPECT_FALSE(ProbeIntelliCad(unreachable));
  const char* display = std::getenv("DISPLAY");
  // The text is copied because the pointer from `getenv` may no longer be valid once the variable
  // is removed. Afterwards the pointer serves only to tell whether there was a value to put back.
  const std::string saved = display != nullptr ? display : "";
  ::unsetenv("DISPLAY");
  X11DesktopWindows none;
  EXPECT_FALSE(ProbeIntelliCad(none));
  if (display != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace hollowtype::test
