#pragma once

#include <QGroupBox>

#include "create/lettering_options.h"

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

  // Shows the texts of its rows in `rows` (the dialog's rows by their
  // options' names), and sets them there from the boxes.
  void Show(const OptionTexts& rows);
  void Store(OptionTexts& rows) const;

  QCheckBox* Kerning;
  QLineEdit* LetterSpacing;
  QComboBox* Alignment;
  QCheckBox* Vertical;
  QComboBox* HeightOf;
};

}  // namespace hollowtype
