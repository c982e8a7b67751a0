// The program: the main window on Qt Widgets.
#include <QApplication>
#include <QIcon>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/window_dialogs.h"
#include "platform/executable_path.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The application's title: the name the desktop shows for the program and
  // the caption of the standard error box.
  QApplication::setApplicationName(hollowtype::kApplicationTitle);
  QApplication::setWindowIcon(QIcon(hollowtype::ProgramPicture(64, 64)));

  hollowtype::QtWindowDialogs dialogs;
  // The CAD program is not reached yet: the drawing mode writes its file
  // beside the executable and inserts nothing.
  hollowtype::NoDrawingTarget drawing;
  hollowtype::TForm1 form({hollowtype::ExecutablePath(), dialogs, drawing});
  form.show();
  // Closing the window writes the settings back and ends the loop.
  return application.exec();
}
