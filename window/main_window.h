#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "cad/cad_automation.h"
#include "cad/convert_request.h"
#include "cad/text_conversion.h"
#include "create/create_boxes.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "desktop/desktop_windows.h"
#include "fonts/glyph_canvas.h"
#include "window/background_preview.h"

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStyle;
class QTimer;

namespace hollowtype {

class BackgroundPreview;
class BevelPanel;
class GlyphCanvasPool;
class TAboutBox;
class PreviewWindow;
class UpDownControl;
class WindowDialogs;

// What the main window is given from outside: where the program lives (the
// settings file is beside it), the dialogs it asks, the way to the running
// CAD program that the drawing mode and the conversion talk to, and the
// desktop's windows (where the look for IntelliCAD goes).
struct WindowContext {
  std::filesystem::path executablePath;
  WindowDialogs& dialogs;
  CadConnection& cad;
  DesktopWindows& desktop;
};

// The main window. It holds the text and its parameters in its controls and
// binds them to the Create commands; the commands themselves live in create/.
// The controls keep the names of the window's layout so that the handlers
// read as the user sees the window.
class TForm1 : public QWidget, private CreatePort, private ConvertPort {
 public:
  explicit TForm1(const WindowContext& context);
  ~TForm1() override;

  // The font the glyph engine reads outlines and widths from.
  const CanvasFont& GlyphCanvasFont() const { return canvas_.Font(); }
  // The file and layer of the last Create run.
  const SessionState& Session() const { return session_; }
  // The TEXT conversion pending or last made.
  const ConvertRequest& Conversion() const { return convertRequest_; }

  BevelPanel* Panel1;
  QLabel* Label6;
  QLineEdit* Edit1;
  QLabel* Label5;
  QLineEdit* Edit2;
  QLabel* Label7;
  QLineEdit* Edit3;
  QLabel* Label1;
  QLineEdit* Edit5;
  UpDownControl* UpDown1;
  BevelPanel* Panel2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox2;
  QLabel* Label2;
  QLineEdit* Edit6;
  QLabel* Label3;
  QLineEdit* Edit7;
  QCheckBox* CheckBox1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button4;
  QLabel* Label4;
  QLineEdit* Edit4;
  QProgressBar* ProgressBar1;
  QMenu* PopupMenu1;
  QAction* About1;
  QAction* Settings1;
  TAboutBox* AboutBox;
  // The preview window and its menu item "プレビュー" (checked while it is open).
  QAction* Preview1;
  PreviewWindow* Preview;
  // Computes the preview's lettering off the window's thread.
  BackgroundPreview* PreviewWork;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateSizeControls();
  void CreateHatchControls(QStyle* checkBoxStyle);
  void CreateCommandControls(QStyle* checkBoxStyle);
  void CreateTextControls();
  void SetTabOrder();
  void ConnectHandlers();
  void FormCreate();
  void FormDestroy();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox3Click();
  // Returns true when the typed character is to be discarded.
  bool Edit1KeyPress(const QKeyEvent& key);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void About1Click();
  void Preview1Click();
  void Settings1Click();

  void LoadSettings();
  void SaveSettings();
  void ShowFaceName(const QString& faceName);
  // The stored face when it is installed; otherwise the default face, and a
  // message naming the stored one once the window is shown.
  std::string InstalledOrDefaultFace(const std::string& storedFace);
  // The text box previews the kerning setting (Qt cannot show the rest);
  // the preview window stands tall for vertical text.
  void PreviewTypesetting();
  CreateBoxes Boxes() const;
  // The request of a Create run under `rules`, read from the boxes.
  CreateRequest Request(const CreateRules& rules) const;
  // The preview window follows every change of the text, the values and the
  // font: once the events of the moment are handled, its lettering is asked
  // for anew, computed on a thread of its own and shown when it comes (a
  // newer request's lettering replaces an older one's, which is never shown).
  void CreatePreview();
  void SchedulePreview();
  void UpdatePreview();
  void ShowPreview(PreviewOutcome outcome);
  // Runs the Create command under `rules`; its error is shown in the
  // standard error box.
  void RunCreateCommand(const CreateRules& rules);
  // Reads the boxes under `rules` and runs the Create command. Errors are
  // thrown.
  void CreateFromBoxes(const CreateRules& rules);
  // Runs the Create command on `request` under `rules`; in drawing mode the
  // CAD program receives the file. Errors are thrown.
  void RunCreate(const CreateRequest& request, const CreateRules& rules);

  // CreatePort: the save dialog, the message boxes, the progress bar.
  std::optional<std::filesystem::path> AskSavePath(const std::u16string& suggestedName) override;
  void ShowMessage(const std::u16string& text) override;
  void SetProgress(int position) override;

  // ConvertPort: the window minimized and restored around the CAD program's
  // work, its messages and question, the boxes and the font the conversion
  // writes, the Create command it runs.
  void MinimizeMainWindow() override;
  void RestoreMainWindow() override;
  void ShowCadMessage(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  void SetConvertFields(const ConvertFields& fields) override;
  void SetLetteringFont(const std::string& typeface, bool bold, bool italic) override;
  LetteringChoices Choices() override;
  void RunCreateCommand(const CreateRequest& request) override;

  // Runs a handler; an error it throws is shown in the standard error box.
  template <class Handler>
  void Run(Handler&& handler);

  std::filesystem::path executablePath_;
  WindowDialogs& dialogs_;
  CadConnection& cad_;
  DesktopWindows& desktop_;
  GlyphCanvas canvas_;
  LetteringFiles files_;
  SessionState session_;
  ConvertRequest convertRequest_;
  OptionTexts dialogRows_ = DialogRowDefaults();  // the settings dialog's rows
  std::filesystem::path saveFolder_;              // where the save dialog opens
  bool settingsSaved_ = false;
  QTimer* previewTimer_ = nullptr;
  QTimer* previewSlowTimer_ = nullptr;  // runs while the preview's lettering is awaited
  // The preview computations' glyph canvases, shared with those still
  // running when the window goes.
  std::shared_ptr<GlyphCanvasPool> previewCanvases_;
};

}  // namespace hollowtype
