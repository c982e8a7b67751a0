/*
 * Shows the window's save, message, error and font dialogs with Qt. Each call builds its dialog on
 * the stack and blocks until it is closed; the save and font dialogs return no value when
 * cancelled.
 */
#include "app/window_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace hollowtype {

std::optional<std::filesystem::path> QtWindowDialogs::AskSavePath(QWidget* owner, const QString& folder,
                                                                  const QString& presetName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Description "DXFファイル(*.DXF)" with the pattern "*.DXF" in it.
  dialog.setNameFilter(QStringLiteral("DXFファイル(*.DXF)"));
  // Completes a name typed without an extension: "sign" becomes "sign.DXF".
  dialog.setDefaultSuffix(QStringLiteral("DXF"));
  // An existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDirectory(folder);
  dialog.selectFile(presetName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // encodeName gives the bytes Qt itself uses for file names, so other file code opens the same
  // file.
  return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

void QtWindowDialogs::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Hollowtype"), text, QMessageBox::Ok, owner);
  box.exec();
}

// Differs from ShowMessage in the error icon and the title.
void QtWindowDialogs::ShowError(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, owner);
  box.exec();
}

std::optional<QFont> QtWindowDialogs::ChooseFont(QWidget* owner, const QFont& initial) {
  // Without options the dialog lists every font family, scalable or not.
  QFontDialog dialog(initial, owner);
  // Sets the font of the dialog's own labels and buttons, not the font being chosen.
  dialog.setFont(owner != nullptr ? owner->font() : dialog.font());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

}  // namespace hollowtype
