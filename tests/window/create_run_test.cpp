// The Create commands started from the window.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "automation/automation_protocol.h"
#include "tools/dxf_reader.h"
#include "window_fixture.h"

namespace hollowtype::test {
namespace {

class CreateRunTest : public WindowTest {
 protected:
  // Lettering in the test font whose "A" is 140 units high: a height of 140
  // gives the scale 1, so the file holds the font's own coordinates.
  void UseLinesFont() {
    dialogs_.font = QFont(QStringLiteral("HT Test Lines"));
    Click(Find<QPushButton>("Button1"));
  }
  // True when a closed POLYLINE on layer "0" has a vertex at (x, y).
  static bool HasVertex(const ReadDxf& dxf, double x, double y) {
    for (const ReadEntity& entity : dxf.entities) {
      if (entity.type != "POLYLINE" || entity.layer != "0" || !entity.closed) continue;
      for (const ReadPoint& p : entity.points) {
        if (p.x == x && p.y == y) return true;
      }
    }
    return false;
  }
};

// The settings dialog's values, kept in the settings file, shape the
// lettering of the window's runs; the hatch angle box turns the hatch.
TEST_F(CreateRunTest, SettingsDialogAndHatchAngleShapeTheLettering) {
  TForm1& form = OpenWindow();
  UseLinesFont();
  AnswerNextModal<QDialog>([](QDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("OffsetBox"))->setText(QStringLiteral("5"));
    dialog->findChild<QCheckBox*>(QStringLiteral("MergeBox"))->setChecked(true);
    dialog->accept();
  });
  form.Settings1->trigger();
  Type(Find<QLineEdit>("Edit1"), QStringLiteral("140"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("AA"));
  Type(Find<QLineEdit>("Edit7"), QStringLiteral("90"));
  Click(Find<QCheckBox>("CheckBox2"));
  Click(Find<QCheckBox>("CheckBox1"));
  const std::filesystem::path output = folder_ / "shaped.dxf";
  dialogs_.savePath = output;
  Click(Find<QPushButton>("Button2"));
  ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  const ReadDxf dxf = ReadDxfFile(output.string());
  int outlines = 0, vertical = 0, lines = 0;
  for (const ReadEntity& entity : dxf.entities) {
    if (entity.type == "POLYLINE") ++outlines;
    if (entity.type != "LINE") continue;
    ++lines;
    if (entity.points.at(0).x == entity.points.at(1).x) ++vertical;
  }
  // The two A, grown by 5, run into each other: one outline and two holes.
  EXPECT_EQ(outlines, 3);
  EXPECT_GT(lines, 0);
  EXPECT_EQ(vertical, lines);
  CloseWindow();
  const std::string settings = ReadFileBytes(IniPath());
  EXPECT_NE(settings.find("Merge=1\r\nCrossHatch=0\r\nOffset=5\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("HatchR=90\r\n"), std::string::npos) << settings;

  TForm1& again = OpenWindow();
  QString shownOffset;
  AnswerNextModal<QDialog>([&](QDialog* dialog) {
    shownOffset = dialog->findChild<QLineEdit*>(QStringLiteral("OffsetBox"))->text();
    dialog->findChild<QCheckBox*>(QStringLiteral("ArcsBox"))->setChecked(true);
    dialog->reject();  // nothing taken over
  });
  again.Settings1->trigger();
  EXPECT_EQ(shownOffset, QStringLiteral("5"));
  CloseWindow();
  EXPECT_NE(ReadFileBytes(IniPath()).find("Arcs=0\r\n"), std::string::npos);
}

TEST_F(CreateRunTest, DxfModeRunWritesTheChosenFileAndReports) {
  TForm1& form = OpenWindow();
  UseLinesFont();
  Type(Find<QLineEdit>("Edit1"), QStringLiteral("140"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("A A"));
  Click(Find<QCheckBox>("CheckBox1"));
  const std::filesystem::path output = folder_ / "lettering.DXF";
  dialogs_.savePath = output;
  std::vector<int> progress;
  QObject::connect(Find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                   [&](int value) { progress.push_back(value); });

  Click(Find<QPushButton>("Button2"));

  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_EQ(dialogs_.presetNames, std::vector<QString>{QStringLiteral("A A.DXF")});
  EXPECT_EQ(dialogs_.folders.at(0), QDir::currentPath());
  EXPECT_EQ(dialogs_.messages, std::vector<QString>{QStringLiteral("DXFﾌｧｲﾙを作成しました. ")});
  for (QWidget* owner : dialogs_.owners) EXPECT_EQ(owner, &form);
  const ReadDxf dxf = ReadDxfFile(output.string());
  EXPECT_EQ(dxf.versionVariable, "$ACADVER");
  // The apex of the A at (70, 140), and the second A one advance (160) plus
  // one blank (50) further right; the blank itself is not drawn.
  EXPECT_TRUE(HasVertex(dxf, 70, 140));
  EXPECT_TRUE(HasVertex(dxf, 280, 140));
  EXPECT_EQ(dxf.entities.size(), 4u);  // outer contour and hole of each A
  // The bar steps once per character, reaches its end and goes back to 0.
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 99, 100, 0}));
  EXPECT_EQ(form.Session().outputPath, output);

  // The next dialog opens where the last file went.
  Click(Find<QPushButton>("Button2"));
  ASSERT_EQ(dialogs_.folders.size(), 2u);
  EXPECT_EQ(dialogs_.folders[1].toStdString(), folder_.string());
}

TEST_F(CreateRunTest, PresetNameStaysInTheDialogsFolder) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("a/b"), QStringLiteral("a_b.DXF")},
      {QStringLiteral("../../etc/x"), QStringLiteral(".._.._etc_x.DXF")},
      {QStringLiteral(":x"), QStringLiteral("_x.DXF")},  // not a path into Qt's resources
      {QStringLiteral("a:b"), QStringLiteral("a:b.DXF")},
      {QStringLiteral("  AutoCAD "), QStringLiteral("  AutoCAD .DXF")},  // blanks kept
  };
  OpenWindow();
  Click(Find<QCheckBox>("CheckBox1"));
  dialogs_.savePath.reset();  // cancelled: the run ends silently
  for (const auto& [text, preset] : cases) {
    Type(Find<QLineEdit>("Edit4"), text);
    Click(Find<QPushButton>("Button2"));
    ASSERT_FALSE(dialogs_.presetNames.empty());
    EXPECT_EQ(dialogs_.presetNames.back(), preset);
  }
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(dialogs_.errors.empty());
}

// The save dialog opens where the last file was saved, also after a restart;
// a drawing-mode run does not move it.
TEST_F(CreateRunTest, TheSaveDialogOpensInTheLastFolderAcrossRuns) {
  const std::filesystem::path chosenFolder = folder_ / "lettering";
  std::filesystem::create_directory(chosenFolder);
  OpenWindow();
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("A"));
  dialogs_.savePath = chosenFolder / "A.DXF";
  Click(Find<QPushButton>("Button2"));
  ASSERT_TRUE(std::filesystem::exists(chosenFolder / "A.DXF"));
  CloseWindow();

  dialogs_ = ScriptedDialogs();
  OpenWindow();
  Click(Find<QPushButton>("Button2"));
  ASSERT_EQ(dialogs_.folders.size(), 1u);
  EXPECT_EQ(dialogs_.folders[0], QString::fromStdString(chosenFolder.string()));
}

TEST_F(CreateRunTest, InvalidNumberShowsTheErrorBoxAndLeavesTheFile) {
  const std::filesystem::path output = folder_ / "AutoCAD.DXF";
  WriteFileBytes(output, "old");
  OpenWindow();
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit1"), QStringLiteral("1-2"));
  dialogs_.savePath = output;

  Click(Find<QPushButton>("Button2"));

  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_TRUE(dialogs_.errors[0].contains(QStringLiteral("文字高さ"))) << dialogs_.errors[0].toStdString();
  EXPECT_TRUE(dialogs_.presetNames.empty());
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(ReadFileBytes(output), "old");
}

TEST_F(CreateRunTest, UnseenButtonRunsTheLegacyCommandFromTheKeyboard) {
  struct Case {
    bool dxfMode;
    bool writes;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    dialogs_ = ScriptedDialogs();
    const std::filesystem::path output = folder_ / "legacy.DXF";
    std::filesystem::remove(output);
    dialogs_.savePath = output;
    OpenWindow();
    UseLinesFont();
    Type(Find<QLineEdit>("Edit1"), QStringLiteral("137.5"));
    Type(Find<QLineEdit>("Edit4"), QStringLiteral("A"));
    if (c.dxfMode) Click(Find<QCheckBox>("CheckBox1"));

    auto* divisions = Find<QLineEdit>("Edit5");
    divisions->setFocus();
    QTest::keyClick(divisions, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Find<QPushButton>("Button4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    EXPECT_TRUE(dialogs_.errors.empty()) << c.dxfMode;
    EXPECT_TRUE(dialogs_.messages.empty()) << c.dxfMode;
    EXPECT_EQ(dialogs_.presetNames.size(), c.writes ? 1u : 0u) << c.dxfMode;
    EXPECT_EQ(std::filesystem::exists(output), c.writes) << c.dxfMode;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hollowtype.dxf")) << c.dxfMode;
    if (c.writes) {
      const ReadDxf dxf = ReadDxfFile(output.string());
      EXPECT_EQ(dxf.versionVariable, "$IJcadVER");
      // 137.5 gives the scale 1 without measuring "A": the apex stays at 140.
      EXPECT_TRUE(HasVertex(dxf, 70, 140));
    }
  }
}

// A session bus that cannot be reached: the bus's own (English) words come
// with the error, as Qt gives them.
class UnreachableBusCad final : public CadConnection {
 public:
  bool IsAutoCadRunning() override { throw Unreachable(); }
  std::unique_ptr<CadApplication> AttachToAutoCad() override { throw Unreachable(); }

 private:
  static AutomationError Unreachable() {
    return AutomationError(automation::kNoSessionBusError, "Not connected to D-Bus server");
  }
};

class NoCadProgramTest : public CreateRunTest {
 protected:
  CadConnection& Cad() override { return *cad_; }
  CadConnection* cad_ = &noCad_;
  UnreachableBusCad unreachableBus_;
};

// With no CAD program to answer (none running, or no session bus at all),
// 作成 in drawing mode and 変換 say why in Japanese and how to write a file
// instead, and leave no drawing-mode file behind.
TEST_F(NoCadProgramTest, CreateAndConvertSayHowToWriteAFileAndWriteNothing) {
  struct Case {
    const char* name;
    CadConnection* cad;
    const char* button;
  };
  const Case cases[] = {
      {"no CAD program, 作成", &noCad_, "Button2"},
      {"no CAD program, 変換", &noCad_, "Button3"},
      {"no session bus, 作成", &unreachableBus_, "Button2"},
      {"no session bus, 変換", &unreachableBus_, "Button3"},
  };
  for (const Case& c : cases) {
    dialogs_ = ScriptedDialogs();
    cad_ = c.cad;
    OpenWindow();
    Type(Find<QLineEdit>("Edit4"), QStringLiteral("A"));
    Click(Find<QPushButton>(c.button));
    ASSERT_EQ(dialogs_.errors.size(), 1u) << c.name;
    const QString& error = dialogs_.errors[0];
    EXPECT_TRUE(error.startsWith(QStringLiteral("CAD プログラムが起動していないので"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("DXFOUT にチェックを入れて"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("D-Bus server"))) << error.toStdString();
    EXPECT_TRUE(dialogs_.presetNames.empty()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "hollowtype.dxf")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder_ / ".hollowtype.dxf.lock")) << c.name;
    CloseWindow();
  }
}

// The real dialogs, answered the way a user answers them.
class QtDialogsTest : public CreateRunTest {
 protected:
  QtWindowDialogs qtDialogs_;
};

TEST_F(QtDialogsTest, SaveDialogAndMessageBoxOfADxfRun) {
  TForm1& form = OpenWindow(&qtDialogs_);
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("a/b"));
  QString preset;
  QStringList filters;
  bool asksBeforeOverwriting = true;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Critical;
  QMessageBox::StandardButtons buttons;
  QWidget* owner = nullptr;
  AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
    preset = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    filters = dialog->nameFilters();
    asksBeforeOverwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      owner = box->parentWidget();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // The user goes to the test's folder and takes the proposed name.
    dialog->setDirectory(QString::fromStdString(folder_.string()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(preset);
    QTest::keyClick(name, Qt::Key_Return);
  });

  Click(Find<QPushButton>("Button2"));

  EXPECT_EQ(preset, QStringLiteral("a_b.DXF"));
  EXPECT_EQ(filters, (QStringList{QStringLiteral("DXFファイル(*.DXF)"), QStringLiteral("SVGファイル(*.svg)"),
                                  QStringLiteral("PNGファイル(*.png)")}));
  EXPECT_FALSE(asksBeforeOverwriting);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "a_b.DXF"));
  EXPECT_EQ(title, QStringLiteral("Hollowtype"));
  EXPECT_EQ(text, QStringLiteral("DXFﾌｧｲﾙを作成しました. "));
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::Ok);
  EXPECT_EQ(owner, &form);
}

// The format is that of the typed extension, whatever the filter; a name
// without one gets the filter's.
TEST_F(QtDialogsTest, TheTypedExtensionWinsOverTheFilters) {
  struct Case {
    const char* typed;
    int filter;  // 0 DXF, 1 SVG, 2 PNG
    const char* written;
    const char* startsWith;
  };
  const Case cases[] = {
      {"a.svg", 0, "a.svg", "<?xml"},       {"b.png", 0, "b.png", "\x89PNG"}, {"c.DXF", 1, "c.DXF", "  0\r\nSECTION"},
      {"d.Svg", 2, "d.Svg", "<?xml"},       {"e", 2, "e.png", "\x89PNG"},     {"f", 1, "f.svg", "<?xml"},
      {"g.txt", 0, "g.txt.DXF", "  0\r\n"},
  };
  OpenWindow(&qtDialogs_);
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("AB"));
  for (const Case& c : cases) {
    AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
      AnswerNextModal<QMessageBox>(
          [&](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
      dialog->setDirectory(QString::fromStdString(folder_.string()));
      dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setCurrentIndex(c.filter);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(name, Qt::Key_Return);
    });
    Click(Find<QPushButton>("Button2"));
    const std::string written = ReadFileBytes(folder_ / c.written);
    EXPECT_EQ(written.rfind(c.startsWith, 0), 0u) << c.typed << " → " << c.written;
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  EXPECT_EQ(files, std::size(cases));  // no other name was written
}

// An existing file is replaced only when the user says Yes; No opens the
// dialog again, where cancelling leaves the file as it was.
TEST_F(QtDialogsTest, AnExistingFileIsReplacedOnlyAfterAsking) {
  const std::filesystem::path existing = folder_ / "kept.DXF";
  OpenWindow(&qtDialogs_);
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("AB"));
  for (const bool replace : {false, true}) {
    WriteFileBytes(existing, "old");
    QString question;
    int dialogsShown = 0;
    std::function<void(QFileDialog*)> answer = [&](QFileDialog* dialog) {
      ++dialogsShown;
      if (dialogsShown == 2) {  // asked again after No
        dialog->reject();
        return;
      }
      AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        if (box->button(QMessageBox::Yes) == nullptr) {  // not asked: the run's own message
          QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
          return;
        }
        if (replace) {
          AnswerNextModal<QMessageBox>(
              [](QMessageBox* done) { QTest::mouseClick(done->button(QMessageBox::Ok), Qt::LeftButton); });
        } else {
          AnswerNextModal<QFileDialog>(answer);
        }
        QTest::mouseClick(box->button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
      });
      dialog->setDirectory(QString::fromStdString(folder_.string()));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(QStringLiteral("kept"));
      QTest::keyClick(name, Qt::Key_Return);
    };
    AnswerNextModal<QFileDialog>(answer);
    Click(Find<QPushButton>("Button2"));
    EXPECT_TRUE(question.contains(QStringLiteral("「kept.DXF」は既にあります"))) << question.toStdString();
    EXPECT_EQ(dialogsShown, replace ? 1 : 2);
    EXPECT_EQ(ReadFileBytes(existing) == "old", !replace) << replace;
  }
}

TEST_F(QtDialogsTest, ErrorBoxShowsTheApplicationTitleAndTheError) {
  OpenWindow(&qtDialogs_);
  Type(Find<QLineEdit>("Edit2"), QStringLiteral("-"));
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });

  Click(Find<QPushButton>("Button2"));

  EXPECT_EQ(title, QStringLiteral("HollowType Ver." HOLLOWTYPE_VERSION));
  EXPECT_TRUE(text.contains(QStringLiteral("横幅係数"))) << text.toStdString();
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace hollowtype::test
