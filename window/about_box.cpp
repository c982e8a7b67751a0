#include "window/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "window/window_controls.h"

namespace hollowtype {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFont(WindowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
  setFixedSize(244, 144);
  CenterOnScreen(this);

  Panel1 = new BevelPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 233, 97);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 6, 34, 30);
  ProgramIcon->setAlignment(Qt::AlignCenter);
  // Painted at twice the size and shrunk proportionally into the place.
  ProgramIcon->setPixmap(ProgramPicture(68, 60).scaled(34, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  auto label = [this](const char* name, int x, int y, const QString& text) {
    auto* l = new QLabel(text, Panel1);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  ProductName = label("ProductName", 45, 8, QStringLiteral("Hollowtype for AutoCAD 2023"));
  Version = label("Version", 48, 24, QStringLiteral("Ver." HOLLOWTYPE_VERSION));
  // The maker's details: name and years, web page, contact.
  Copyright = label("Copyright", 10, 42, QStringLiteral("© 2026 Hollowtype developers"));
  WebPage = label("WebPage", 10, 60, QStringLiteral("https://hollowtype.example.org/"));
  Contact = label("Contact", 10, 76, QStringLiteral("hollowtype@example.org"));

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(83, 113, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace hollowtype
