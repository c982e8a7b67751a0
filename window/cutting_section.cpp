#include "window/cutting_section.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace hollowtype {
namespace {

QLineEdit* NewNumberRow(QWidget* parent, const char* name, const QString& hint) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignRight);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->setToolTip(hint);
  return box;
}

QCheckBox* NewSwitchRow(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(hint);
  return box;
}

// The caption and the hint of a row, from the table of lettering options.
QString Caption(std::string_view option) { return QString::fromUtf8(FindLetteringOption(option)->caption); }
QString Hint(std::string_view option) { return QString::fromUtf8(FindLetteringOption(option)->hint); }

QString Text(const OptionTexts& rows, const char* option) { return QString::fromStdString(rows.at(option)); }
std::string SwitchText(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

}  // namespace

CuttingSection::CuttingSection(QWidget* parent) : QGroupBox(QStringLiteral("切断・加工"), parent) {
  setObjectName(QStringLiteral("CuttingSection"));
  ToleranceBox = NewNumberRow(this, "ToleranceBox", Hint("--tolerance"));
  ArcsBox = NewSwitchRow(this, "ArcsBox", Caption("--arcs"), Hint("--arcs"));
  MergeBox = NewSwitchRow(this, "MergeBox", Caption("--merge"), Hint("--merge"));
  OffsetBox = NewNumberRow(this, "OffsetBox", Hint("--offset"));
  CrossHatchBox = NewSwitchRow(this, "CrossHatchBox", Caption("--cross-hatch"), Hint("--cross-hatch"));

  auto* rows = new QFormLayout(this);
  rows->addRow(Caption("--tolerance"), ToleranceBox);
  rows->addRow(ArcsBox);
  rows->addRow(MergeBox);
  rows->addRow(Caption("--offset"), OffsetBox);
  rows->addRow(CrossHatchBox);
}

void CuttingSection::Show(const OptionTexts& rows) {
  ToleranceBox->setText(Text(rows, "--tolerance"));
  ArcsBox->setChecked(rows.at("--arcs") == "1");
  MergeBox->setChecked(rows.at("--merge") == "1");
  OffsetBox->setText(Text(rows, "--offset"));
  CrossHatchBox->setChecked(rows.at("--cross-hatch") == "1");
}

void CuttingSection::Store(OptionTexts& rows) const {
  rows["--tolerance"] = ToleranceBox->text().trimmed().toStdString();
  rows["--arcs"] = SwitchText(ArcsBox);
  rows["--merge"] = SwitchText(MergeBox);
  rows["--offset"] = OffsetBox->text().trimmed().toStdString();
  rows["--cross-hatch"] = SwitchText(CrossHatchBox);
}

}  // namespace hollowtype
