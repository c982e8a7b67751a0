#include "app/window_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hollowtype {

TSettingsDialog::TSettingsDialog(QWidget* parent, std::vector<SettingRow> rows)
    : QDialog(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(QStringLiteral("詳細設定"));
  auto* form = new QFormLayout;
  for (const SettingRow& row : rows_) {
    QWidget* control = nullptr;
    if (bool* const* flag = std::get_if<bool*>(&row.value)) {
      auto* box = new QCheckBox(row.caption, this);
      box->setChecked(**flag);
      form->addRow(box);
      control = box;
    } else {
      auto* box = new QLineEdit(QString::fromStdString(*std::get<std::string*>(row.value)), this);
      box->setAlignment(Qt::AlignRight);
      box->setAttribute(Qt::WA_InputMethodEnabled, false);
      form->addRow(row.caption, box);
      control = box;
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setToolTip(row.hint);
    controls_.push_back(control);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TSettingsDialog::accept() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (bool* const* flag = std::get_if<bool*>(&rows_[i].value)) {
      **flag = static_cast<QCheckBox*>(controls_[i])->isChecked();
    } else {
      *std::get<std::string*>(rows_[i].value) = static_cast<QLineEdit*>(controls_[i])->text().trimmed().toStdString();
    }
  }
  QDialog::accept();
}

}  // namespace hollowtype
