#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace hollowtype {

class BevelPanel;

// The program's picture: a hollow letter H, outlined and hatched, as the
// program draws its lettering. Painted at `width` x `height` pixels.
QPixmap ProgramPicture(int width, int height);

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
