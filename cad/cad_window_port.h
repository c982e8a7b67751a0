#pragma once

#include <string>

namespace hollowtype {

// The program's main window as the CAD automation uses it: minimized while
// the user works in the CAD program, restored afterwards, and the owner of
// the automation's message boxes. The window implements it; the command line
// prints the messages instead.
class CadWindowPort {
 public:
  virtual ~CadWindowPort() = default;
  virtual void MinimizeMainWindow() = 0;
  virtual void RestoreMainWindow() = 0;
  // A message box titled "Hollowtype" with an OK button; `text` in UTF-8.
  virtual void ShowCadMessage(const std::string& text) = 0;
};

// Restores the main window when the scope ends, also when an automation call
// fails on the way, so that the error box that follows is seen over a window
// the user can reach.
class MainWindowRestoredAtEnd {
 public:
  explicit MainWindowRestoredAtEnd(CadWindowPort& window) : window_(window) {}
  ~MainWindowRestoredAtEnd() { window_.RestoreMainWindow(); }
  MainWindowRestoredAtEnd(const MainWindowRestoredAtEnd&) = delete;
  MainWindowRestoredAtEnd& operator=(const MainWindowRestoredAtEnd&) = delete;

 private:
  CadWindowPort& window_;
};

}  // namespace hollowtype
