#pragma once

class QCoreApplication;
class QTranslator;

namespace hollowtype {

// Gives Qt's own texts (the buttons and labels of the font and save dialogs,
// the context menus of the edit boxes) in Japanese, the window's language,
// whatever the user's locale: loads "qtbase_ja" from Qt's translations
// folder (Debian package qt6-translations-l10n) into `application`, and
// makes Japanese Qt's default locale, which the save dialog shows file
// sizes, dates and file types in.
//
// Returns the installed translator, owned by the application, or null when
// the translations are not installed; Qt's texts and the locale then stay as
// they were and a warning names the missing file on standard error.
QTranslator* InstallQtJapaneseTranslation(QCoreApplication& application);

}  // namespace hollowtype
