#include "window/window_controls.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "fonts/glyph_canvas.h"

namespace hollowtype {

void SetWindowsFaceName(QFont& font, const QString& faceName) {
  const QString substitute = QString::fromStdString(SubstituteFaceName(faceName.toStdString()));
  if (substitute != faceName && !QFont::substitutes(faceName).contains(substitute)) {
    QFont::insertSubstitution(faceName, substitute);
  }
  font.setFamilies({faceName});
}

QFont WindowsFont(const QString& faceName, int pixelSize) {
  QFont font;
  SetWindowsFaceName(font, faceName);
  font.setPixelSize(pixelSize);
  return font;
}

void CenterOnScreen(QWidget* window) {
  const QRect free = window->screen()->availableGeometry();
  window->move(free.center() - QPoint(window->width() / 2, window->height() / 2));
}

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  qDrawShadeRect(&painter, outer, palette(), /*sunken=*/true, 1);
  qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), /*sunken=*/false, 1);
}

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* button : {up_, down_}) {
    button->setFocusPolicy(Qt::NoFocus);  // the control is no tab stop
    button->setAutoRepeat(true);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void UpDownControl::Associate(QLineEdit* edit) {
  edit_ = edit;
  edit_->installEventFilter(this);
}

void UpDownControl::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  position_ = std::clamp(position_, minimum_, maximum_);
}

int UpDownControl::Position() const {
  if (edit_ != nullptr) {
    bool ok = false;
    const int typed = edit_->text().toInt(&ok);
    if (ok) return std::clamp(typed, minimum_, maximum_);
  }
  return position_;
}

void UpDownControl::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  if (edit_ != nullptr) edit_->setText(QString::number(position_));
}

void UpDownControl::Step(int delta) { SetPosition(Position() + delta); }

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hollowtype
