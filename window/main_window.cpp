#include "window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "cad/cad_presence.h"
#include "cad/drawing_insertion.h"
#include "create/lettering_preview.h"
#include "files/file_name_claim.h"
#include "files/user_paths.h"
#include "fonts/installed_faces.h"
#include "settings/settings_file.h"
#include "text/messages.h"
#include "text/program_error.h"
#include "unicode/utf16.h"
#include "window/about_box.h"
#include "window/cutting_section.h"
#include "window/glyph_canvas_pool.h"
#include "window/preview_window.h"
#include "window/settings_dialog.h"
#include "window/typesetting_section.h"
#include "window/window_controls.h"
#include "window/window_dialogs.h"

namespace hollowtype {
namespace {

const QString kControlFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kTextFace = QStringLiteral("ＭＳ Ｐ明朝");
const QString kFontNamePrefix = QStringLiteral("FontName : ");
constexpr int kTextPixelSize = 37;
// The preview says it is computing when its lettering has not come this long
// after it was asked for; a quicker one replaces the picture without that
// flicker.
constexpr int kPreviewSlowAfterMs = 250;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
std::string ToUtf8(const QString& text) { return text.toStdString(); }

class CompactCheckBoxStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QLabel* NewLabel(QWidget* parent, const char* name, QPoint place, const QString& caption, const QString& hint) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(place);
  label->adjustSize();
  label->setToolTip(hint);
  return label;
}

// The number boxes: right-aligned, no input method.
QLineEdit* NewNumberBox(QWidget* parent, const char* name, QRect place, const QString& text, const QString& hint) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setAlignment(Qt::AlignRight);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->setToolTip(hint);
  return box;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint,
                       QStyle* style) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(hint);
  box->setStyle(style);
  box->setGeometry(place);
  return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setToolTip(hint);
  button->setAutoDefault(true);  // Enter on a focused button clicks it
  return button;
}

}  // namespace

TForm1::TForm1(const WindowContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      executablePath_(context.executablePath),
      dialogs_(context.dialogs),
      cad_(context.cad),
      desktop_(context.desktop),
      previewCanvases_(std::make_shared<GlyphCanvasPool>()) {
  CreateControls();
  CreatePreview();
  FormCreate();
  AboutBox = new TAboutBox(this);
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Hollowtype"));
  setFixedSize(236, 206);
  CenterOnScreen(this);
  setFont(WindowsFont(kControlFace, 12));
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  setAutoFillBackground(true);

  // The gap between a check box and its caption as on the desktop the window
  // was laid out for; the style's wider gap would cut "DXFOUT" short.
  auto* checkBoxStyle = new CompactCheckBoxStyle;
  checkBoxStyle->setParent(this);
  CreateSizeControls();
  CreateHatchControls(checkBoxStyle);
  CreateCommandControls(checkBoxStyle);
  CreateTextControls();
  SetTabOrder();
  ConnectHandlers();
  // The window opens ready for the text, the first control of the tab order;
  // a first keystroke must not silently change the height.
  Edit4->setFocus();
}

// Panel1: height, width factor, oblique angle and curve divisions.
void TForm1::CreateSizeControls() {
  const WindowSettings defaults;
  Panel1 = new BevelPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(2, 2, 113, 97);
  Label6 = NewLabel(Panel1, "Label6", {11, 10}, QStringLiteral("文字高さ"), QStringLiteral("文字の高さ"));
  Edit1 = NewNumberBox(Panel1, "Edit1", {68, 6, 39, 20}, FromUtf8(defaults.heightText),
                       QStringLiteral("\"A\"を基準、ﾏｲﾅｽで上下逆"));
  Label5 = NewLabel(Panel1, "Label5", {11, 32}, QStringLiteral("横幅係数"), QStringLiteral("文字の横幅係数"));
  Edit2 = NewNumberBox(Panel1, "Edit2", {68, 28, 39, 20}, FromUtf8(defaults.widthFactorText),
                       QStringLiteral("ﾏｲﾅｽで左右逆"));
  Label7 = NewLabel(Panel1, "Label7", {11, 54}, QStringLiteral("傾斜角度"), QStringLiteral("文字の傾斜角度"));
  Edit3 = NewNumberBox(Panel1, "Edit3", {68, 50, 39, 20}, FromUtf8(defaults.obliqueText), QStringLiteral("角度°"));
  Label1 = NewLabel(Panel1, "Label1", {6, 76}, QStringLiteral("曲線分割数"), QStringLiteral("曲線->直線変換の分割数"));
  Edit5 = NewNumberBox(Panel1, "Edit5", {68, 72, 25, 20}, QString::number(defaults.divisions), QString());
  UpDown1 = new UpDownControl(Panel1);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setGeometry(93, 72, 15, 20);
  UpDown1->Associate(Edit5);
  UpDown1->SetRange(1, 10);
  UpDown1->SetPosition(defaults.divisions);
}

// Panel2: the outline and hatching switches, the pitch and the hatch angle.
void TForm1::CreateHatchControls(QStyle* checkBoxStyle) {
  const WindowSettings defaults;
  Panel2 = new BevelPanel(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(118, 2, 111, 97);
  CheckBox3 = NewCheckBox(Panel2, "CheckBox3", {8, 6, 97, 17}, QStringLiteral("輪郭線不要"),
                          QStringLiteral("輪郭線を描かない"), checkBoxStyle);
  CheckBox2 = NewCheckBox(Panel2, "CheckBox2", {8, 26, 89, 17}, QStringLiteral("ﾊｯﾁﾝｸﾞする"),
                          QStringLiteral("ﾊｯﾁﾝｸﾞする"), checkBoxStyle);
  CheckBox2->setFont(WindowsFont(kControlFace, 13));
  Label2 = NewLabel(Panel2, "Label2", {34, 52}, QStringLiteral("ﾋﾟｯﾁ"), QString());
  Edit6 =
      NewNumberBox(Panel2, "Edit6", {66, 48, 39, 20}, FromUtf8(defaults.pitchText), QStringLiteral("ﾊｯﾁﾝｸﾞ線の間隔"));
  Label3 = NewLabel(Panel2, "Label3", {34, 74}, QStringLiteral("角度"), QString());
  Edit7 = NewNumberBox(Panel2, "Edit7", {66, 70, 39, 20}, FromUtf8(defaults.hatchAngleText),
                       QStringLiteral("ﾊｯﾁﾝｸﾞ線の角度"));
}

// The row under the panels: DXFOUT and the command buttons.
void TForm1::CreateCommandControls(QStyle* checkBoxStyle) {
  CheckBox1 = NewCheckBox(this, "CheckBox1", {6, 106, 67, 17}, QStringLiteral("DXFOUT"),
                          QStringLiteral("R12形式のDXFﾌｧｲﾙを作成"), checkBoxStyle);
  // A caption wider than its place (other fonts, other styles) widens the box
  // rather than being cut off.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
  }
  Button2 = NewButton(this, "Button2", {79, 104, 49, 20}, QStringLiteral("作成"),
                      QStringLiteral("DXFﾌｧｲﾙまたは IJCAD上に袋文字を作成"));
  Button3 = NewButton(this, "Button3", {130, 103, 49, 21}, QStringLiteral("変換"),
                      QStringLiteral("IJCAD上のTEXTを袋文字に変換"));
  Button1 =
      NewButton(this, "Button1", {180, 104, 49, 21}, QStringLiteral("ﾌｫﾝﾄ"), QStringLiteral("TrueTypeﾌｫﾝﾄを変更"));
  // Beyond the client width: never seen, reached only with the Tab key.
  Button4 = NewButton(this, "Button4", {242, 106, 45, 21}, QStringLiteral("作成"), QString());
}

// The font name, the text to convert, the progress bar and the context menu.
void TForm1::CreateTextControls() {
  Label4 = NewLabel(this, "Label4", {4, 130}, kFontNamePrefix, QStringLiteral("TrueTypeﾌｫﾝﾄの名前"));
  Edit4 = new QLineEdit(QStringLiteral("IJCAD"), this);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  Edit4->setGeometry(4, 146, 229, 45);
  QFont preview = WindowsFont(kTextFace, kTextPixelSize);
  preview.setFixedPitch(true);
  Edit4->setFont(preview);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(4, 194, 229, 9);
  ProgressBar1->setRange(0, kProgressMaximum);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  About1 = PopupMenu1->addAction(QStringLiteral("バージョン情報"));
  About1->setObjectName(QStringLiteral("About1"));
  Settings1 = PopupMenu1->addAction(QStringLiteral("詳細設定…"));
  Settings1->setObjectName(QStringLiteral("Settings1"));
}

// Tab goes through the window's controls, then Panel1's, the unseen Button4
// and Panel2's.
void TForm1::SetTabOrder() {
  const QList<QWidget*> tabOrder = {Edit4, CheckBox1, Button2, Button3,   Button1,   Edit1, Edit2,
                                    Edit3, Edit5,     Button4, CheckBox2, CheckBox3, Edit6, Edit7};
  for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TForm1::ConnectHandlers() {
  for (QLineEdit* filtered : {Edit1, Edit2, Edit3, Edit6, Edit7}) filtered->installEventFilter(this);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(About1, &QAction::triggered, this, [this] { About1Click(); });
  connect(Settings1, &QAction::triggered, this, [this] { Settings1Click(); });
}

void TForm1::CreatePreview() {
  Preview1 = new QAction(QStringLiteral("プレビュー"), PopupMenu1);
  Preview1->setObjectName(QStringLiteral("Preview1"));
  Preview1->setCheckable(true);
  PopupMenu1->insertAction(Settings1, Preview1);
  Preview = new PreviewWindow(this);
  Preview->move(geometry().right() + 8, geometry().top());
  Preview->OnClosed([this] { Preview1->setChecked(false); });
  PreviewWork = new BackgroundPreview(this, [this](PreviewOutcome outcome) { ShowPreview(std::move(outcome)); });
  previewTimer_ = new QTimer(this);
  previewTimer_->setSingleShot(true);
  previewTimer_->setInterval(0);
  connect(previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(); });
  previewSlowTimer_ = new QTimer(this);
  previewSlowTimer_->setSingleShot(true);
  previewSlowTimer_->setInterval(kPreviewSlowAfterMs);
  connect(previewSlowTimer_, &QTimer::timeout, this, [this] { Preview->ShowComputing(); });
  connect(Preview1, &QAction::triggered, this, [this] { Preview1Click(); });
  for (QLineEdit* box : findChildren<QLineEdit*>())
    connect(box, &QLineEdit::textChanged, this, [this] { SchedulePreview(); });
  for (QCheckBox* box : findChildren<QCheckBox*>())
    connect(box, &QCheckBox::toggled, this, [this] { SchedulePreview(); });
}

void TForm1::Preview1Click() {
  Preview->setVisible(Preview1->isChecked());
  SchedulePreview();
}

void TForm1::SchedulePreview() {
  if (Preview->isVisible()) previewTimer_->start();
}

void TForm1::UpdatePreview() {
  if (!previewSlowTimer_->isActive()) previewSlowTimer_->start();
  // The computation gets copies of the boxes and the font, and a glyph
  // canvas of its own: the window's canvas stays the window thread's.
  PreviewWork->Request([boxes = Boxes(), font = canvas_.Font(), canvases = previewCanvases_] {
    const CreateRequest request = ParseCreateBoxes(boxes, kOrdinaryRules);
    std::unique_ptr<GlyphCanvas> glyphs = canvases->Take(font);
    RecordedLettering lettering = PreviewLettering(request, kOrdinaryRules, *glyphs);
    canvases->Give(std::move(glyphs));
    return lettering;
  });
}

void TForm1::ShowPreview(PreviewOutcome outcome) {
  previewSlowTimer_->stop();
  if (!outcome.error) {
    Preview->ShowLettering(std::move(outcome.lettering));
    return;
  }
  const auto show = [this](const ProgramError& error) { Preview->ShowProblem(QString::fromUtf8(error.what())); };
  try {
    std::rethrow_exception(outcome.error);
  } catch (const ProgramError& error) {
    show(error);
  } catch (const std::exception& error) {
    show(InternalError(error));
  }
}

template <class Handler>
void TForm1::Run(Handler&& handler) {
  const auto show = [this](const ProgramError& error) { dialogs_.ShowError(this, QString::fromUtf8(error.what())); };
  try {
    handler();
  } catch (const ProgramError& error) {
    show(error);
  } catch (const std::exception& error) {
    show(InternalError(error));
  }
}

void TForm1::FormCreate() {
  // The glyph canvas font starts as the text box's font; the settings then
  // give it the stored face.
  const QFont preview = Edit4->font();
  canvas_.SetFont({ToUtf8(preview.family()), preview.bold(), preview.italic()});
  Run([this] { LoadSettings(); });
}

void TForm1::FormDestroy() {
  Run([this] { SaveSettings(); });
}

void TForm1::LoadSettings() {
  const WindowSettings s = LoadWindowSettings(SettingsFilePath(executablePath_));
  Edit1->setText(FromUtf8(s.heightText));
  Edit2->setText(FromUtf8(s.widthFactorText));
  Edit3->setText(FromUtf8(s.obliqueText));
  UpDown1->SetPosition(s.divisions);
  Edit6->setText(FromUtf8(s.pitchText));
  Edit7->setText(FromUtf8(s.hatchAngleText));
  // In this order: each change runs the box's click handler.
  CheckBox3->setChecked(s.noOutline);
  CheckBox2->setChecked(s.hatch);
  CheckBox1->setChecked(s.dxfOut);
  Edit4->setText(FromUtf8(s.text));
  const std::string faceName = InstalledOrDefaultFace(s.faceName);
  QFont preview = Edit4->font();
  SetWindowsFaceName(preview, FromUtf8(faceName));
  Edit4->setFont(preview);
  CanvasFont canvasFont = canvas_.Font();
  canvasFont.faceName = faceName;
  canvas_.SetFont(canvasFont);
  ShowFaceName(FromUtf8(faceName));
  Preview1->setChecked(s.preview);
  Preview->setVisible(s.preview);
  dialogRows_ = s.dialogRows;
  saveFolder_ = s.saveFolder;
  PreviewTypesetting();
  SchedulePreview();
}

std::string TForm1::InstalledOrDefaultFace(const std::string& storedFace) {
  const std::string defaultFace = WindowSettings{}.faceName;
  if (storedFace == defaultFace) return storedFace;
  try {
    RequireInstalledFace(storedFace);
    return storedFace;
  } catch (const UnknownFaceError& missing) {
    // Told once, when the window is up: a font another machine had would
    // otherwise be replaced by some face without a word.
    const QString message =
        FromUtf8(Format(Tr("{1} 保存してあったフォントの代わりに「{2}」を使います。"), {missing.what(), defaultFace}));
    QTimer::singleShot(0, this, [this, message] { dialogs_.ShowMessage(this, message); });
  }
  return defaultFace;
}

void TForm1::SaveSettings() {
  WindowSettings s;
  s.heightText = ToUtf8(Edit1->text());
  s.widthFactorText = ToUtf8(Edit2->text());
  s.obliqueText = ToUtf8(Edit3->text());
  s.divisions = UpDown1->Position();
  s.pitchText = ToUtf8(Edit6->text());
  s.hatchAngleText = ToUtf8(Edit7->text());
  s.noOutline = CheckBox3->isChecked();
  s.hatch = CheckBox2->isChecked();
  s.dxfOut = CheckBox1->isChecked();
  s.text = ToUtf8(Edit4->text());
  s.faceName = ToUtf8(Edit4->font().family());
  s.preview = Preview1->isChecked();
  s.dialogRows = dialogRows_;
  s.saveFolder = saveFolder_.string();
  SaveWindowSettings(s, SettingsFilePath(executablePath_));
}

void TForm1::ShowFaceName(const QString& faceName) {
  Label4->setText(kFontNamePrefix + faceName);
  Label4->adjustSize();
}

void TForm1::PreviewTypesetting() {
  QFont preview = Edit4->font();
  preview.setKerning(dialogRows_.at("--kerning") == "1");
  Edit4->setFont(preview);
  Preview->SetUpright(dialogRows_.at("--vertical") == "1");
}

void TForm1::CheckBox1Click() {
  Button2->setText(CheckBox1->isChecked() ? QStringLiteral("DXF") : QStringLiteral("作成"));
}

void TForm1::CheckBox2Click() {
  // Outlines may be left out only while hatching is on.
  if (!CheckBox2->isChecked()) CheckBox3->setChecked(false);
}

void TForm1::CheckBox3Click() {
  if (CheckBox3->isChecked()) CheckBox2->setChecked(true);
}

bool TForm1::Edit1KeyPress(const QKeyEvent& key) {
  // A typed character passes only if it is a digit, a period or a minus sign.
  // Keys that type no printable character (Backspace, Delete, arrows, Tab,
  // Enter, shortcuts such as Ctrl+C) keep their usual effect.
  static const QString kAllowed = QStringLiteral("0123456789.-");
  for (const QChar c : key.text()) {
    if (c.isPrint() && !kAllowed.contains(c)) return true;
  }
  return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return Edit1KeyPress(*static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Button1Click() {
  // The dialog starts on the face the text box is drawn with.
  QFont initial = Edit4->font();
  initial.setFamilies({QFontInfo(initial).family()});
  const std::optional<QFont> chosen = dialogs_.ChooseFont(this, initial);
  if (!chosen) return;
  // Face and style are taken over; size, colour and character set are not.
  const QString face = chosen->family();
  canvas_.SetFont({ToUtf8(face), chosen->bold(), chosen->italic()});
  QFont preview = Edit4->font();
  preview.setBold(chosen->bold());
  preview.setItalic(chosen->italic());
  preview.setUnderline(chosen->underline());
  preview.setStrikeOut(chosen->strikeOut());
  SetWindowsFaceName(preview, face);
  Edit4->setFont(preview);
  ShowFaceName(face);
  SchedulePreview();
}

CreateBoxes TForm1::Boxes() const {
  CreateBoxes input;
  input.heightText = Edit1->text().toStdU16String();
  input.widthFactorText = Edit2->text().toStdU16String();
  input.obliqueText = Edit3->text().toStdU16String();
  input.divisionsText = Edit5->text().toStdU16String();
  input.pitchText = Edit6->text().toStdU16String();
  input.hatchAngleText = Edit7->text().toStdU16String();
  input.text = Edit4->text().toStdU16String();
  input.noOutline = CheckBox3->isChecked();
  input.hatch = CheckBox2->isChecked();
  input.dxfMode = CheckBox1->isChecked();
  input.dialogRows = dialogRows_;
  return input;
}

void TForm1::RunCreateCommand(const CreateRules& rules) {
  Run([&] { CreateFromBoxes(rules); });
}

CreateRequest TForm1::Request(const CreateRules& rules) const { return ParseCreateBoxes(Boxes(), rules); }

void TForm1::CreateFromBoxes(const CreateRules& rules) { RunCreate(Request(rules), rules); }

void TForm1::RunCreate(const CreateRequest& request, const CreateRules& rules) {
  // The CAD program's session lasts as long as this run. Without a CAD
  // program, drawing mode writes nothing and says so: a file left in the
  // cache folder would help nobody.
  CadDrawingTarget drawing({cad_, *this, convertRequest_, desktop_, {}, WithoutCadProgram::kRefuse});
  // The drawing-mode file is this run's until it has been inserted.
  FileNameClaim drawingModeFile;
  CreateEnvironment environment{canvas_, [&] { return drawingModeFile.Claim(DrawingFileLocation(executablePath_)); },
                                drawing, files_};
  hollowtype::RunCreate(request, rules, environment, *this, session_);
}

void TForm1::Button2Click() { RunCreateCommand(kOrdinaryRules); }

void TForm1::Button3Click() {
  Run([this] {
    if (ConvertPickedText(cad_, *this, convertRequest_).result == ConversionResult::kNotRunning) {
      throw NoCadProgramError(NoCadProgramForConvertMessage());
    }
  });
}

void TForm1::Button4Click() { RunCreateCommand(kLegacyRules); }

void TForm1::About1Click() { AboutBox->exec(); }

void TForm1::Settings1Click() {
  SettingsDialog dialog(this);
  dialog.Typesetting->Show(dialogRows_);
  dialog.Cutting->Show(dialogRows_);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.Typesetting->Store(dialogRows_);
  dialog.Cutting->Store(dialogRows_);
  PreviewTypesetting();
  SchedulePreview();
}

std::optional<std::filesystem::path> TForm1::AskSavePath(const std::u16string& suggestedName) {
  // The proposed name is a file name in the dialog's folder: a "/" typed in
  // the text would make it a path into another folder, and a leading ":"
  // would make the dialog take it for a path into Qt's resources.
  QString presetName = QString::fromStdU16String(suggestedName);
  presetName.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (presetName.startsWith(QLatin1Char(':'))) presetName[0] = QLatin1Char('_');
  // The dialog opens in the folder of the last file chosen in it, kept in
  // the settings file; at the very first in the current folder.
  const QString folder = saveFolder_.empty() ? QDir::currentPath() : QFile::decodeName(saveFolder_.c_str());
  std::optional<std::filesystem::path> chosen = dialogs_.AskSavePath(this, folder, presetName);
  if (chosen) saveFolder_ = chosen->parent_path();
  return chosen;
}

void TForm1::ShowMessage(const std::u16string& text) { dialogs_.ShowMessage(this, QString::fromStdU16String(text)); }

void TForm1::SetProgress(int position) {
  ProgressBar1->setValue(position);
  // The run does not return to the event loop until it ends; paint now.
  ProgressBar1->repaint();
}

void TForm1::MinimizeMainWindow() { setWindowState(windowState() | Qt::WindowMinimized); }

void TForm1::RestoreMainWindow() { setWindowState(windowState() & ~Qt::WindowMinimized); }

void TForm1::ShowCadMessage(const std::string& text) { dialogs_.ShowMessage(this, FromUtf8(text)); }

bool TForm1::AskYesNo(const std::string& question) { return dialogs_.AskYesNo(this, FromUtf8(question)); }

void TForm1::SetConvertFields(const ConvertFields& fields) {
  Edit1->setText(FromUtf8(fields.heightText));
  Edit2->setText(FromUtf8(fields.widthFactorText));
  Edit3->setText(FromUtf8(fields.obliqueText));
  Edit4->setText(FromUtf8(fields.text));
}

void TForm1::SetLetteringFont(const std::string& typeface, bool bold, bool italic) {
  QFont preview = Edit4->font();
  preview.setBold(bold);
  preview.setItalic(italic);
  SetWindowsFaceName(preview, FromUtf8(typeface));
  Edit4->setFont(preview);
  canvas_.SetFont({typeface, bold, italic});
  ShowFaceName(FromUtf8(typeface));
  SchedulePreview();
}

LetteringChoices TForm1::Choices() { return ParseLetteringChoices(Boxes()); }

// The conversion's lettering, at the TEXT's values, in the window's mode.
void TForm1::RunCreateCommand(const CreateRequest& request) {
  CreateRequest run = request;
  run.dxfMode = CheckBox1->isChecked();
  RunCreate(run, kOrdinaryRules);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!settingsSaved_) {
    settingsSaved_ = true;
    FormDestroy();
  }
  event->accept();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

}  // namespace hollowtype
