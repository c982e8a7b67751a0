#include "window/window_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>

#include "create/lettering_output.h"
#include "text/messages.h"

namespace hollowtype {

namespace {

// Description and pattern of each filter, with the extension a name without
// one of these gets: the file is written in the format its extension names.
struct SaveFilter {
  QString description;
  QString extension;
};
const SaveFilter kSaveFilters[] = {
    {QStringLiteral("DXFファイル(*.DXF)"), QStringLiteral("DXF")},
    {QStringLiteral("SVGファイル(*.svg)"), QStringLiteral("svg")},
    {QStringLiteral("PNGファイル(*.png)"), QStringLiteral("png")},
};

QString ExtensionOfFilter(const QString& description) {
  for (const SaveFilter& filter : kSaveFilters) {
    if (filter.description == description) return filter.extension;
  }
  return kSaveFilters[0].extension;
}

// The chosen name as typed when it ends in the extension of a format the
// program writes (in any case): the typed extension wins over the filter's.
// Any other name gets the chosen filter's extension added.
QString WithFormatExtension(const QString& name, const QString& filter) {
  if (KnownFormatForPath(std::filesystem::path(QFile::encodeName(name).toStdString()))) return name;
  return name + QLatin1Char('.') + ExtensionOfFilter(filter);
}

// Whether `path` may be written: a new file, or an existing one the user
// agrees to replace.
bool MayWrite(QWidget* owner, const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Hollowtype"),
                  QString::fromStdString(Format(Tr("「{1}」は既にあります。置き換えますか？"),
                                                {QFileInfo(path).fileName().toStdString()})),
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

std::optional<std::filesystem::path> QtWindowDialogs::AskSavePath(QWidget* owner, const QString& folder,
                                                                  const QString& presetName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList descriptions;
  for (const SaveFilter& filter : kSaveFilters) descriptions.append(filter.description);
  dialog.setNameFilters(descriptions);
  // The replacement of an existing file is asked below, of the name the file
  // is written under (which may have had an extension added).
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDirectory(folder);
  dialog.selectFile(presetName);
  // Asked again until the user names a file that may be written, or cancels.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString chosen = WithFormatExtension(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
    if (MayWrite(owner, chosen)) return std::filesystem::path(QFile::encodeName(chosen).toStdString());
    dialog.selectFile(QFileInfo(chosen).fileName());
  }
  return std::nullopt;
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
