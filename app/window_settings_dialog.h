#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <variant>
#include <vector>

namespace hollowtype {

// One setting of the settings dialog: a check box bound to a flag, or a
// number box bound to the text of a number (as typed; empty for none).
struct SettingRow {
  const char* name;  // the object name of the row's control
  QString caption;
  QString hint;
  std::variant<bool*, std::string*> value;
};

// The settings dialog "詳細設定", opened from the main window's context menu:
// one row per setting, in the order given; OK writes every row's control
// back to its value, Cancel leaves the values as they were. A further
// setting is a further row.
class TSettingsDialog : public QDialog {
 public:
  TSettingsDialog(QWidget* parent, std::vector<SettingRow> rows);

  void accept() override;

 private:
  std::vector<SettingRow> rows_;
  std::vector<QWidget*> controls_;
};

}  // namespace hollowtype
