#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace hollowtype {

// The title of the application: the caption of the standard error box and
// the name the desktop shows for the program. The version is the project's,
// the one the command line and the package show too.
inline const QString kApplicationTitle = QStringLiteral("HollowType Ver." HOLLOWTYPE_VERSION);

// The modal dialogs of the main window. The window asks them through this
// interface so that tests can answer them; QtWindowDialogs shows the real ones.
class WindowDialogs {
 public:
  virtual ~WindowDialogs() = default;
  // The save dialog for a DXF, SVG or PNG file, starting in `folder` with
  // the file name preset to `presetName`. A name typed with one of these
  // extensions keeps it; any other gets the chosen filter's. An existing
  // file is replaced only when the user agrees. Nothing when the user
  // cancels.
  virtual std::optional<std::filesystem::path> AskSavePath(QWidget* owner, const QString& folder,
                                                           const QString& presetName) = 0;
  // A message box titled "Hollowtype" with an OK button and no icon.
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // A question titled "Hollowtype" with the buttons Yes and No; true for Yes.
  virtual bool AskYesNo(QWidget* owner, const QString& question) = 0;
  // The standard error box: the application's title, the error's text.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;
  // The font dialog, starting with `initial`. Nothing when the user cancels.
  virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) = 0;
};

class QtWindowDialogs final : public WindowDialogs {
 public:
  std::optional<std::filesystem::path> AskSavePath(QWidget* owner, const QString& folder,
                                                   const QString& presetName) override;
  void ShowMessage(QWidget* owner, const QString& text) override;
  bool AskYesNo(QWidget* owner, const QString& question) override;
  void ShowError(QWidget* owner, const QString& text) override;
  std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
};

}  // namespace hollowtype
