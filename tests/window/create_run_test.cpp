// The Create commands started from the window.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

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
  QString suffix;
  bool asksBeforeOverwriting = true;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Critical;
  QMessageBox::StandardButtons buttons;
  QWidget* owner = nullptr;
  AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
    preset = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    filters = dialog->nameFilters();
    suffix = dialog->defaultSuffix();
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
  EXPECT_EQ(filters, (QStringList{QStringLiteral("DXFファイル(*.DXF)"), QStringLiteral("SVGファイル(*.svg)")}));
  EXPECT_EQ(suffix, QStringLiteral("DXF"));
  EXPECT_FALSE(asksBeforeOverwriting);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "a_b.DXF"));
  EXPECT_EQ(title, QStringLiteral("Hollowtype"));
  EXPECT_EQ(text, QStringLiteral("DXFﾌｧｲﾙを作成しました. "));
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, QMessageBox::Ok);
  EXPECT_EQ(owner, &form);
}

// Choosing the SVG filter writes SVG, under the proposed name with the
// extension of the format chosen.
TEST_F(QtDialogsTest, SvgFilterWritesAnSvgFile) {
  OpenWindow(&qtDialogs_);
  Click(Find<QCheckBox>("CheckBox1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("AB"));
  AnswerNextModal<QFileDialog>([&](QFileDialog* dialog) {
    AnswerNextModal<QMessageBox>(
        [&](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    dialog->setDirectory(QString::fromStdString(folder_.string()));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types->setCurrentIndex(1);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("AB.DXF"));
    QTest::keyClick(name, Qt::Key_Return);
  });

  Click(Find<QPushButton>("Button2"));

  EXPECT_FALSE(std::filesystem::exists(folder_ / "AB.DXF"));
  EXPECT_EQ(ReadFileBytes(folder_ / "AB.svg").rfind("<?xml", 0), 0u);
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

  EXPECT_EQ(title, QStringLiteral("HollowType Ver.1.21b"));
  EXPECT_TRUE(text.contains(QStringLiteral("横幅係数"))) << text.toStdString();
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace hollowtype::test
