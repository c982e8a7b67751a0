// The main window's controls driven with mouse and keyboard.
#include <QAction>
#include <QFontInfo>
#include <QMenu>

#include "tools/run_command.h"
#include "window/about_box.h"
#include "window/window_dialogs.h"
#include "window_fixture.h"

namespace hollowtype::test {
namespace {

class MainWindowTest : public WindowTest {};

struct InterlockCase {
  std::vector<const char*> clicks;
  bool noOutline;
  bool hatch;
};

TEST_F(MainWindowTest, OutlinesAreLeftOutOnlyWhileHatchingIsOn) {
  const InterlockCase cases[] = {
      {{"CheckBox3"}, true, true},                 // no outline checks hatching
      {{"CheckBox2"}, false, true},                // hatching alone
      {{"CheckBox3", "CheckBox2"}, false, false},  // no hatching unchecks no outline
      {{"CheckBox3", "CheckBox3"}, false, true},   // outline back, hatching stays
      {{"CheckBox2", "CheckBox3"}, true, true},
      {{"CheckBox2", "CheckBox2"}, false, false},
  };
  for (const InterlockCase& c : cases) {
    OpenWindow();
    std::string trace;
    for (const char* name : c.clicks) {
      Click(Find<QCheckBox>(name));
      trace += std::string(name) + " ";
    }
    EXPECT_EQ(Find<QCheckBox>("CheckBox3")->isChecked(), c.noOutline) << trace;
    EXPECT_EQ(Find<QCheckBox>("CheckBox2")->isChecked(), c.hatch) << trace;
  }
}

TEST_F(MainWindowTest, DxfOutSwitchesTheCaptionOfTheCreateButton) {
  OpenWindow();
  auto* dxfOut = Find<QCheckBox>("CheckBox1");
  auto* create = Find<QPushButton>("Button2");
  EXPECT_EQ(create->text(), QStringLiteral("作成"));
  Click(dxfOut);
  EXPECT_EQ(create->text(), QStringLiteral("DXF"));
  Click(dxfOut);
  EXPECT_EQ(create->text(), QStringLiteral("作成"));
}

TEST_F(MainWindowTest, NumberBoxesTakeOnlyDigitsPeriodAndMinus) {
  struct Case {
    const char* box;
    QString typed;
    QString expected;
  };
  const Case cases[] = {
      {"Edit1", QStringLiteral("1a2.b-3"), QStringLiteral("12.-3")},
      {"Edit1", QStringLiteral("12\b3"), QStringLiteral("13")},  // Backspace edits
      {"Edit2", QStringLiteral("x-.5Ｑ "), QStringLiteral("-.5")},
      {"Edit3", QStringLiteral("1-2"), QStringLiteral("1-2")},  // fails only when the run parses it
      {"Edit6", QStringLiteral("2,5e1"), QStringLiteral("251")},
      {"Edit7", QStringLiteral("ab9"), QStringLiteral("9")},
      {"Edit4", QStringLiteral("A1b"), QStringLiteral("A1b")},  // the text: no filter
      {"Edit5", QStringLiteral("x7"), QStringLiteral("x7")},    // no filter either
  };
  OpenWindow();
  for (const Case& c : cases) {
    auto* box = Find<QLineEdit>(c.box);
    Type(box, c.typed);
    EXPECT_EQ(box->text(), c.expected) << c.box << " " << c.typed.toStdString();
  }
}

TEST_F(MainWindowTest, UpDownStepsTheDivisionsBetweenOneAndTen) {
  OpenWindow();
  auto* divisions = Find<QLineEdit>("Edit5");
  auto* upDown = Find<QWidget>("UpDown1");
  const QPoint up(upDown->width() / 2, 2);
  const QPoint down(upDown->width() / 2, upDown->height() - 3);
  for (int i = 0; i < 7; ++i) QTest::mouseClick(upDown->childAt(up), Qt::LeftButton);
  EXPECT_EQ(divisions->text(), QStringLiteral("10"));
  Type(divisions, QStringLiteral("3"));
  QTest::mouseClick(upDown->childAt(down), Qt::LeftButton);
  EXPECT_EQ(divisions->text(), QStringLiteral("2"));
  for (int i = 0; i < 3; ++i) QTest::keyClick(divisions, Qt::Key_Down);
  EXPECT_EQ(divisions->text(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, TabGoesThroughTheControlsAndReachesTheUnseenButton) {
  TForm1& form = OpenWindow();
  Find<QLineEdit>("Edit4")->setFocus();
  QStringList visited;
  for (int i = 0; i < 14; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited.join(' ').toStdString(),
            "CheckBox1 Button2 Button3 Button1 Edit1 Edit2 Edit3 Edit5 Button4 CheckBox2 CheckBox3 Edit6 Edit7 Edit4");
  // The button after Edit5 lies beyond the right edge of the window.
  EXPECT_GE(Find<QPushButton>("Button4")->geometry().left(), form.width());
}

TEST_F(MainWindowTest, ChosenFontGivesFaceAndStyleButNotSize) {
  TForm1& form = OpenWindow();
  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPixelSize(72);
  chosen.setBold(true);
  chosen.setItalic(true);
  dialogs_.font = chosen;
  Click(Find<QPushButton>("Button1"));

  const QFont preview = Find<QLineEdit>("Edit4")->font();
  EXPECT_EQ(preview.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(preview.pixelSize(), 37);
  EXPECT_TRUE(preview.bold());
  EXPECT_TRUE(preview.italic());
  EXPECT_EQ(Find<QLabel>("Label4")->text(), QStringLiteral("FontName : DejaVu Sans"));
  EXPECT_EQ(form.GlyphCanvasFont().faceName, "DejaVu Sans");
  EXPECT_TRUE(form.GlyphCanvasFont().bold);
  EXPECT_TRUE(form.GlyphCanvasFont().italic);

  dialogs_.font.reset();  // cancelled: nothing changes
  Click(Find<QPushButton>("Button1"));
  EXPECT_EQ(form.GlyphCanvasFont().faceName, "DejaVu Sans");
  EXPECT_EQ(Find<QLabel>("Label4")->text(), QStringLiteral("FontName : DejaVu Sans"));
}

TEST_F(MainWindowTest, WindowsFaceNamesAreDrawnWithTheirStandIns) {
  OpenWindow();
  const std::pair<const char*, const char*> controls[] = {
      {"Label6", "ＭＳ Ｐゴシック"}, {"CheckBox2", "ＭＳ Ｐゴシック"}, {"Edit4", "ＭＳ Ｐ明朝"}};
  for (const auto& [name, windowsFace] : controls) {
    const QFont font = Find<QWidget>(name)->font();
    EXPECT_EQ(font.family(), QString::fromUtf8(windowsFace)) << name;
    EXPECT_EQ(QFontInfo(font).family().toStdString(), SubstituteFaceName(windowsFace)) << name;
    EXPECT_NE(SubstituteFaceName(windowsFace), windowsFace);
  }
}

TEST_F(MainWindowTest, ContextMenuOpensTheAboutBox) {
  TForm1& form = OpenWindow();
  QString aboutTitle;
  QString productName;
  QString version;
  AnswerNextModal<QDialog>([&](QDialog* about) {
    aboutTitle = about->windowTitle();
    productName = about->findChild<QLabel*>(QStringLiteral("ProductName"))->text();
    version = about->findChild<QLabel*>(QStringLiteral("Version"))->text();
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
  });
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* about = menu->actions().value(0);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("バージョン情報"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(200, 135), form.mapToGlobal(QPoint(200, 135)));
  QApplication::sendEvent(&form, &event);

  EXPECT_EQ(aboutTitle, QStringLiteral("バージョン情報"));
  EXPECT_EQ(productName, QStringLiteral("Hollowtype for AutoCAD 2023"));
  // One version for the whole program: the window's is the command line's.
  const CommandResult cli = RunCommand(HOLLOWTYPE_BINARY_DIR "/cli/hollowtype-cli --version");
  EXPECT_EQ(cli.output, "hollowtype-cli " + version.sliced(4).toStdString() + "\n");
  EXPECT_EQ(kApplicationTitle, QStringLiteral("HollowType ") + version);
  EXPECT_FALSE(form.AboutBox->isVisible());
}

}  // namespace
}  // namespace hollowtype::test
