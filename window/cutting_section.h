#pragma once

#include <QGroupBox>

#include "create/lettering_options.h"

class QCheckBox;
class QLineEdit;

namespace hollowtype {

// The settings dialog's group "切断・加工": the outline for a cutter (a
// tolerance, arcs, merged overlaps, an offset) and the cross hatch. It shows
// and returns the values as the boxes hold them; the run reads them (a text
// that is not a number fails there, as in the window's own boxes).
class CuttingSection : public QGroupBox {
 public:
  explicit CuttingSection(QWidget* parent);

  // Shows the texts of its rows in `rows` (the dialog's rows by their
  // options' names), and sets them there from the boxes.
  void Show(const OptionTexts& rows);
  void Store(OptionTexts& rows) const;

  QLineEdit* ToleranceBox;
  QCheckBox* ArcsBox;
  QCheckBox* MergeBox;
  QLineEdit* OffsetBox;
  QCheckBox* CrossHatchBox;
};

}  // namespace hollowtype
