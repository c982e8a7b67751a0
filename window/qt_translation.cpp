#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

namespace hollowtype {

QTranslator* InstallQtJapaneseTranslation(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator)) {
    qWarning(
        "hollowtype: Qt's Japanese translations (qtbase_ja.qm) are missing in %s; "
        "the font and save dialogs appear in English (Debian package qt6-translations-l10n).",
        qPrintable(folder));
    delete translator;
    return nullptr;
  }
  // Sizes, dates and file types in the save dialog follow the default
  // locale. The window's own numbers never do: they are read and written
  // with a period whatever the locale.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  return translator;
}

}  // namespace hollowtype
