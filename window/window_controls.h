#pragma once

#include <QFrame>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace hollowtype {

// A font named by a Windows face name ("ＭＳ Ｐゴシック", ...) at a height in
// pixels. The face name stays the font's family; Qt's font matching is told to
// draw it with the face the glyph canvas substitutes for it.
QFont WindowsFont(const QString& faceName, int pixelSize);

// Makes `font` name `faceName` as WindowsFont does, keeping its size and style.
void SetWindowsFaceName(QFont& font, const QString& faceName);

// Moves the window `window` to the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame {
 public:
  explicit BevelPanel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// An up-down control attached to an edit box: its two arrow buttons, and the
// Up and Down keys in the box, step the number in the box within a range.
// Its position is the number in the box when that is an integer (kept within
// the range), otherwise the last position it set.
class UpDownControl : public QWidget {
 public:
  explicit UpDownControl(QWidget* parent);

  void Associate(QLineEdit* edit);
  void SetRange(int minimum, int maximum);
  int Position() const;
  // Clamps to the range and shows the position in the edit box.
  void SetPosition(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(int delta);

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* edit_ = nullptr;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

}  // namespace hollowtype
