#pragma once

#include <QGroupBox>

#include "create/typesetting_boxes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace hollowtype {

// The settings dialog's group "文字組み": kerning, letter spacing, the
// alignment at the insertion point, vertical setting and what the height
// measures. It shows and returns the values as the boxes hold them; the run
// reads them (a text that is not a number fails there, as in the window's
// own boxes). The line spacing has no row: the window sets one line.
class TypesettingSection : public QGroupBox {
 public:
  explicit TypesettingSection(QWidget* parent);

  void Show(const TypesettingBoxes& boxes);
  // The rows' values; the line spacing is that of the boxes last shown.
  TypesettingBoxes Boxes() const;

  QCheckBox* Kerning;
  QLineEdit* LetterSpacing;
  QComboBox* Alignment;
  QCheckBox* Vertical;
  QComboBox* HeightOf;

 private:
  std::u16string lineSpacingText_;
};

}  // namespace hollowtype
