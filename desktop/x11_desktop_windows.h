#pragma once

#include <memory>
#include <string>

#include "desktop/desktop_windows.h"

namespace hollowtype {

// The windows of an X11 display, reached through xcb. A window's class is the
// class part of its WM_CLASS property. The top-level windows are those the
// window manager lists (_NET_CLIENT_LIST), or the root window's children when
// no window manager runs. Without a display (no DISPLAY, a display that
// cannot be opened, a connection that broke) nothing is found; a broken
// connection is opened anew at the next look.
class X11DesktopWindows final : public DesktopWindows {
 public:
  // `displayName` as DISPLAY names it; empty: the DISPLAY of the environment.
  explicit X11DesktopWindows(std::string displayName = {});
  ~X11DesktopWindows() override;

  std::optional<DesktopWindow> FindTopLevelWindow(std::string_view className) override;
  std::optional<DesktopWindow> FindChildWindow(DesktopWindow parent, std::string_view className) override;
  // Raises the window over its siblings and asks the window manager to
  // activate it (_NET_ACTIVE_WINDOW).
  void BringToForeground(DesktopWindow window) override;

 private:
  class Display;
  Display* Connected();

  std::string displayName_;
  std::unique_ptr<Display> display_;
};

}  // namespace hollowtype
