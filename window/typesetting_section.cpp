#include "window/typesetting_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace hollowtype {
namespace {

// The alignments in the order the list shows them.
constexpr LineAlignment kAlignments[] = {LineAlignment::kLeft, LineAlignment::kCenter, LineAlignment::kRight};

}  // namespace

TypesettingSection::TypesettingSection(QWidget* parent) : QGroupBox(QStringLiteral("文字組み"), parent) {
  setObjectName(QStringLiteral("TypesettingSection"));
  Kerning = new QCheckBox(QStringLiteral("カーニング"), this);
  Kerning->setObjectName(QStringLiteral("Kerning"));
  Kerning->setToolTip(QStringLiteral("ﾌｫﾝﾄのｶｰﾆﾝｸﾞ・合字で文字を組む"));
  LetterSpacing = new QLineEdit(this);
  LetterSpacing->setObjectName(QStringLiteral("LetterSpacing"));
  LetterSpacing->setAlignment(Qt::AlignRight);
  LetterSpacing->setAttribute(Qt::WA_InputMethodEnabled, false);
  LetterSpacing->setToolTip(QStringLiteral("文字のあとに足す間隔 (図面単位)、ﾏｲﾅｽで詰める"));
  Alignment = new QComboBox(this);
  Alignment->setObjectName(QStringLiteral("Alignment"));
  Alignment->addItems({QStringLiteral("左揃え"), QStringLiteral("中央揃え"), QStringLiteral("右揃え")});
  Alignment->setToolTip(QStringLiteral("挿入点に合わせる位置 (縦書きでは上端・中央・下端)"));
  Vertical = new QCheckBox(QStringLiteral("縦書き"), this);
  Vertical->setObjectName(QStringLiteral("Vertical"));
  Vertical->setToolTip(QStringLiteral("上から下へ、欧文字と数字は右に 90° 回す"));
  HeightOf = new QComboBox(this);
  HeightOf->setObjectName(QStringLiteral("HeightOf"));
  HeightOf->setEditable(true);
  HeightOf->addItems({QStringLiteral("A"), QStringLiteral("em")});
  HeightOf->setToolTip(QStringLiteral("文字高さで測るもの: A の高さ、em (全角の枠)、または入力した 1 文字の高さ"));

  auto* rows = new QFormLayout(this);
  rows->addRow(Kerning);
  rows->addRow(QStringLiteral("文字間隔"), LetterSpacing);
  rows->addRow(QStringLiteral("揃え"), Alignment);
  rows->addRow(Vertical);
  rows->addRow(QStringLiteral("高さの基準"), HeightOf);
}

void TypesettingSection::Show(const TypesettingBoxes& boxes) {
  Kerning->setChecked(boxes.kerning);
  LetterSpacing->setText(QString::fromStdU16String(boxes.letterSpacingText));
  for (int i = 0; i < static_cast<int>(std::size(kAlignments)); ++i) {
    if (kAlignments[i] == boxes.alignment) Alignment->setCurrentIndex(i);
  }
  Vertical->setChecked(boxes.vertical);
  HeightOf->setEditText(QString::fromStdU16String(boxes.heightOfText));
  lineSpacingText_ = boxes.lineSpacingText;
}

TypesettingBoxes TypesettingSection::Boxes() const {
  TypesettingBoxes boxes;
  boxes.kerning = Kerning->isChecked();
  boxes.letterSpacingText = LetterSpacing->text().toStdU16String();
  boxes.lineSpacingText = lineSpacingText_;
  boxes.alignment = kAlignments[std::max(Alignment->currentIndex(), 0)];
  boxes.vertical = Vertical->isChecked();
  boxes.heightOfText = HeightOf->currentText().toStdU16String();
  return boxes;
}

}  // namespace hollowtype
