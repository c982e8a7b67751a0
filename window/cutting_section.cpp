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

}  // namespace

CuttingSection::CuttingSection(QWidget* parent) : QGroupBox(QStringLiteral("切断・加工"), parent) {
  setObjectName(QStringLiteral("CuttingSection"));
  ToleranceBox =
      NewNumberRow(this, "ToleranceBox",
                   QStringLiteral("曲線を直線に分けるときの誤差の上限 (図面単位)。空なら曲線分割数で分けます"));
  ArcsBox = NewSwitchRow(this, "ArcsBox", QStringLiteral("曲線を円弧で出力"),
                         QStringLiteral("DXF は VERTEX のふくらみ、SVG は円弧。許容誤差が空なら 0.01"));
  MergeBox = NewSwitchRow(this, "MergeBox", QStringLiteral("重なった輪郭を結合"),
                          QStringLiteral("重なり合う輪郭 (合成した太字も) を交差のない外形と穴にします"));
  OffsetBox =
      NewNumberRow(this, "OffsetBox", QStringLiteral("文字を太らせる幅 (マイナスで細らせます、図面単位)。空ならなし"));
  CrossHatchBox = NewSwitchRow(this, "CrossHatchBox", QStringLiteral("クロスハッチング"),
                               QStringLiteral("角度 + 90° のハッチング線も引きます"));

  auto* rows = new QFormLayout(this);
  rows->addRow(QStringLiteral("許容誤差"), ToleranceBox);
  rows->addRow(ArcsBox);
  rows->addRow(MergeBox);
  rows->addRow(QStringLiteral("オフセット"), OffsetBox);
  rows->addRow(CrossHatchBox);
}

void CuttingSection::Show(const CuttingBoxes& boxes) {
  ToleranceBox->setText(QString::fromStdU16String(boxes.toleranceText));
  ArcsBox->setChecked(boxes.arcs);
  MergeBox->setChecked(boxes.merge);
  OffsetBox->setText(QString::fromStdU16String(boxes.offsetText));
  CrossHatchBox->setChecked(boxes.crossHatch);
}

CuttingBoxes CuttingSection::Boxes() const {
  CuttingBoxes boxes;
  boxes.toleranceText = ToleranceBox->text().trimmed().toStdU16String();
  boxes.arcs = ArcsBox->isChecked();
  boxes.merge = MergeBox->isChecked();
  boxes.offsetText = OffsetBox->text().trimmed().toStdU16String();
  boxes.crossHatch = CrossHatchBox->isChecked();
  return boxes;
}

}  // namespace hollowtype
