#include "window/window_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace hollowtype {

namespace {

// Description and pattern of each filter; the file is written in the format
// of the filter chosen.
const QString kDxfFilter = QStringLiteral("DXFファイル(*.DXF)");
const QString kSvgFilter = QStringLiteral("SVGファイル(*.svg)");

// The chosen name with the extension of the chosen filter: a name ending in
// the other format's extension has it replaced, a name with no or another
// extension gets it added.
QString WithFilterExtension(const QString& name, bool svg) {
  const QString wanted = svg ? QStringLiteral(".svg") : QStringLiteral(".DXF");
  const QString other = svg ? QStringLiteral(".dxf") : QStringLiteral(".svg");
  if (name.endsWith(wanted, Qt::CaseInsensitive)) return name;
  if (name.endsWith(other, Qt::CaseInsensitive)) return name.chopped(other.size()) + wanted;
  return name + wanted;
}

}  // namespace

std::optional<std::filesystem::path> QtWindowDialogs::AskSavePath(QWidget* owner, const QString& folder,
                                                                  const QString& presetName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Description "DXFファイル(*.DXF)" with the pattern "*.DXF" in it.
  dialog.setNameFilters({kDxfFilter, kSvgFilter});
  dialog.setDefaultSuffix(QStringLiteral("DXF"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("DXF"));
  });
  // An existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDirectory(folder);
  dialog.selectFile(presetName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen =
      WithFilterExtension(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter() == kSvgFilter);
  return std::filesystem::path(QFile::encodeName(chosen).toStdString());
}

void QtWindowDialogs::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Hollowtype"), text, QMessageBox::Ok, owner);
  box.exec();
}

bool QtWindowDialogs::AskYesNo(QWidget* owner, const QString& question) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Hollowtype"), question, QMessageBox::Yes | QMessageBox::No,
                  owner);
  return box.exec() == QMessageBox::Yes;
}

void QtWindowDialogs::ShowError(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, owner);
  box.exec();
}

std::optional<QFont> QtWindowDialogs::ChooseFont(QWidget* owner, const QFont& initial) {
  // Without options the dialog lists every font family, scalable or not.
  QFontDialog dialog(initial, owner);
  dialog.setFont(owner != nullptr ? owner->font() : dialog.font());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace hollowtype
