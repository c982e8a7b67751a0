#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hollowtype {

// The desktop's windows, looked up by class as the Windows functions
// FindWindow and FindWindowEx do, and raised as SetForegroundWindow does.
using DesktopWindow = std::uint32_t;

class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  // A top-level window whose class is `className`, if there is one.
  virtual std::optional<DesktopWindow> FindTopLevelWindow(std::string_view className) = 0;
  // A child window of `parent` whose class is `className`, if there is one.
  virtual std::optional<DesktopWindow> FindChildWindow(DesktopWindow parent, std::string_view className) = 0;
  virtual void BringToForeground(DesktopWindow window) = 0;
};

// A desktop without windows (no display): finds nothing.
class NoDesktopWindows final : public DesktopWindows {
 public:
  std::optional<DesktopWindow> FindTopLevelWindow(std::string_view) override { return std::nullopt; }
  std::optional<DesktopWindow> FindChildWindow(DesktopWindow, std::string_view) override { return std::nullopt; }
  void BringToForeground(DesktopWindow) override {}
};

}  // namespace hollowtype
