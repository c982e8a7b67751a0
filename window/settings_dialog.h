#pragma once

#include <QDialog>

class QDialogButtonBox;

namespace hollowtype {

class CuttingSection;
class TypesettingSection;

// The settings dialog "詳細設定" of the window's context menu: a group for
// each concern, OK and Cancel.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SettingsDialog(QWidget* parent);

  TypesettingSection* Typesetting;
  CuttingSection* Cutting;
  QDialogButtonBox* Buttons;
};

}  // namespace hollowtype
