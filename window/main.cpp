// The program: the main window on Qt Widgets.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string_view>

#include "cad/bus_automation.h"
#include "desktop/x11_desktop_windows.h"
#include "files/executable_path.h"
#include "window/about_box.h"
#include "window/main_window.h"
#include "window/qt_translation.h"
#include "window/window_dialogs.h"

namespace {

constexpr char kUsage[] =
    "Usage: hollowtype [Qt options]\n"
    "\n"
    "Opens the Hollowtype window (in Japanese): it sets a line of text in a font\n"
    "and turns it into hollow lettering, written as an ASCII DXF R12 file.\n"
    "Qt's own options (-platform, -style, -display, ...) apply.\n"
    "\n"
    "The window's values are kept in hollowtype.ini beside the program, or in\n"
    "$XDG_CONFIG_HOME/hollowtype/ (~/.config/hollowtype/) when the program's folder\n"
    "is not writable. For scripts and machines without a display: hollowtype-cli --help\n"
    "\n"
    "In drawing mode (DXFOUT unchecked) and with the convert button the window works\n"
    "with the running CAD program of the ProgID that HOLLOWTYPE_CAD_PROGID names\n"
    "(default AutoCAD.Application.24), reached over the D-Bus session bus.\n";

// Asked before the application starts, so that it answers without a display.
bool AsksForHelp(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  QApplication application(argc, argv);
  // The application's title: the name the desktop shows for the program and
  // the caption of the standard error box.
  QApplication::setApplicationName(hollowtype::kApplicationTitle);
  QApplication::setDesktopFileName(QStringLiteral("hollowtype"));
  QApplication::setWindowIcon(QIcon(hollowtype::ProgramPicture(64, 64)));
  hollowtype::InstallQtJapaneseTranslation(application);

  hollowtype::QtWindowDialogs dialogs;
  // The running CAD program of the ProgID $HOLLOWTYPE_CAD_PROGID names (or
  // AutoCAD.Application.24), reached over the D-Bus session bus.
  hollowtype::BusCadConnection cad(hollowtype::CadProgId());
  hollowtype::X11DesktopWindows desktop;
  hollowtype::TForm1 form({hollowtype::ExecutablePath(), dialogs, cad, desktop});
  form.show();
  // Closing the window writes the settings back and ends the loop.
  return application.exec();
}
