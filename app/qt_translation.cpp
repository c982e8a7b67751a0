/*
 * Loads Qt's own Japanese texts and installs them, so that Qt's standard dialogs appear in
 * Japanese; without them the program goes on in English.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace hollowtype {

QTranslator* InstallQtJapaneseTranslation(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator)) {
    qWarning("hollowtype: Qt's Japanese translations (qtbase_ja.qm) are missing in %s; "
             "the font and save dialogs appear in English (Debian package qt6-translations-l10n).",
             qPrintable(folder));
    // Deleting it also detaches it from its parent, the application; callers must expect null.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace hollowtype
