#include "window/typesetting_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace hollowtype {
namespace {

// The caption and the hint of a row, from the table of lettering options.
QString Caption(std::string_view option) { return QString::fromUtf8(FindLetteringOption(option)->caption); }
QString Hint(std::string_view option) { return QString::fromUtf8(FindLetteringOption(option)->hint); }

QString Text(const OptionTexts& rows, const char* option) { return QString::fromStdString(rows.at(option)); }
std::string SwitchText(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

const LetteringOption& AlignmentRow() { return *FindLetteringOption("--align"); }

}  // namespace

TypesettingSection::TypesettingSection(QWidget* parent) : QGroupBox(QStringLiteral("文字組み"), parent) {
  setObjectName(QStringLiteral("TypesettingSection"));
  Kerning = new QCheckBox(Caption("--kerning"), this);
  Kerning->setObjectName(QStringLiteral("Kerning"));
  Kerning->setToolTip(Hint("--kerning"));
  LetterSpacing = new QLineEdit(this);
  LetterSpacing->setObjectName(QStringLiteral("LetterSpacing"));
  LetterSpacing->setAlignment(Qt::AlignRight);
  LetterSpacing->setAttribute(Qt::WA_InputMethodEnabled, false);
  LetterSpacing->setToolTip(Hint("--letter-spacing"));
  Alignment = new QComboBox(this);
  Alignment->setObjectName(QStringLiteral("Alignment"));
  for (const OptionChoice& choice : AlignmentRow().choices) Alignment->addItem(QString::fromUtf8(choice.caption));
  Alignment->setToolTip(Hint("--align"));
  Vertical = new QCheckBox(Caption("--vertical"), this);
  Vertical->setObjectName(QStringLiteral("Vertical"));
  Vertical->setToolTip(Hint("--vertical"));
  HeightOf = new QComboBox(this);
  HeightOf->setObjectName(QStringLiteral("HeightOf"));
  HeightOf->setEditable(true);
  HeightOf->addItems({QStringLiteral("A"), QStringLiteral("em")});
  HeightOf->setToolTip(Hint("--height-of"));

  auto* rows = new QFormLayout(this);
  rows->addRow(Kerning);
  rows->addRow(Caption("--letter-spacing"), LetterSpacing);
  rows->addRow(Caption("--align"), Alignment);
  rows->addRow(Vertical);
  rows->addRow(Caption("--height-of"), HeightOf);
}

void TypesettingSection::Show(const OptionTexts& rows) {
  Kerning->setChecked(rows.at("--kerning") == "1");
  LetterSpacing->setText(Text(rows, "--letter-spacing"));
  Alignment->setCurrentIndex(static_cast<int>(ChoiceIndex(AlignmentRow(), rows.at("--align")).value_or(0)));
  Vertical->setChecked(rows.at("--vertical") == "1");
  HeightOf->setEditText(Text(rows, "--height-of"));
}

void TypesettingSection::Store(OptionTexts& rows) const {
  rows["--kerning"] = SwitchText(Kerning);
  rows["--letter-spacing"] = LetterSpacing->text().toStdString();
  rows["--align"] = AlignmentRow().choices[static_cast<std::size_t>(std::max(Alignment->currentIndex(), 0))].name;
  rows["--vertical"] = SwitchText(Vertical);
  rows["--height-of"] = HeightOf->currentText().toStdString();
}

}  // namespace hollowtype
