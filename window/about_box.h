#pragma once

#include <QDialog>
#include <QPixmap>

#include "window/program_picture.h"

class QLabel;
class QPushButton;

namespace hollowtype {

class BevelPanel;

// The About box "バージョン情報": program name, version and the maker's details.
class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent);

  BevelPanel* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* WebPage;
  QLabel* Contact;
  QPushButton* OKButton;
};

}  // namespace hollowtype
