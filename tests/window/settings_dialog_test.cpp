// The settings dialog "詳細設定…" of the context menu: its typesetting rows,
// kept in the settings file and read by the Create run.
#include "window/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenu>

#include "tools/dxf_reader.h"
#include "window/typesetting_section.h"
#include "window_fixture.h"

namespace hollowtype::test {
namespace {

class SettingsDialogTest : public WindowTest {
 protected:
  // Opens the dialog from the window's menu item and lets `answer` fill it.
  void EditSettings(TForm1& form, std::function<void(SettingsDialog*)> answer) {
    AnswerNextModal<SettingsDialog>(std::move(answer));
    form.Settings1->trigger();
  }
  static void Accept(SettingsDialog* dialog) { dialog->Buttons->button(QDialogButtonBox::Ok)->click(); }
  static bool HasVertex(const ReadDxf& dxf, double x, double y) {
    for (const ReadEntity& entity : dxf.entities) {
      for (const ReadPoint& p : entity.points) {
        if (p.x == x && p.y == y) return true;
      }
    }
    return false;
  }
};

TEST_F(SettingsDialogTest, TheRowsSetTheLetteringAndTheKerningOfThePreview) {
  TForm1& form = OpenWindow();
  EXPECT_EQ(form.Settings1->text(), QStringLiteral("詳細設定…"));
  EXPECT_TRUE(form.PopupMenu1->actions().contains(form.Settings1));
  EXPECT_FALSE(Find<QLineEdit>("Edit4")->font().kerning());  // off by default, as the lettering
  dialogs_.font = QFont(QStringLiteral("HT Test Typeset"));
  Click(Find<QPushButton>("Button1"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("国"));
  Click(Find<QCheckBox>("CheckBox1"));
  const std::filesystem::path output = folder_ / "column.DXF";
  dialogs_.savePath = output;

  EditSettings(form, [](SettingsDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("詳細設定"));
    dialog->Typesetting->Kerning->setChecked(true);
    dialog->Typesetting->Vertical->setChecked(true);
    dialog->Typesetting->Alignment->setCurrentIndex(1);  // 中央揃え
    dialog->Typesetting->HeightOf->setEditText(QStringLiteral("em"));
    Accept(dialog);
  });
  EXPECT_TRUE(Find<QLineEdit>("Edit4")->font().kerning());
  Click(Find<QPushButton>("Button2"));

  ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  // Height 200 on the em of 200: the font's own units. The box (20,-10) to
  // (180,170) stands 170 below the top of its 200 high place, centred on the
  // column's axis, and the column (200 long) centred on the insertion point.
  const ReadDxf dxf = ReadDxfFile(output.string());
  EXPECT_TRUE(HasVertex(dxf, -80, -80));
  EXPECT_TRUE(HasVertex(dxf, 80, 100));
}

TEST_F(SettingsDialogTest, TheRowsSurviveARestartAndValuesTheyDoNotKnowGiveTheDefaults) {
  TForm1& form = OpenWindow();
  EditSettings(form, [](SettingsDialog* dialog) {
    dialog->Typesetting->Kerning->setChecked(true);
    dialog->Typesetting->LetterSpacing->setText(QStringLiteral("-2.5"));
    dialog->Typesetting->Alignment->setCurrentIndex(2);  // 右揃え
    dialog->Typesetting->Vertical->setChecked(true);
    dialog->Typesetting->HeightOf->setEditText(QStringLiteral("国"));
    Accept(dialog);
  });
  CloseWindow();
  const std::string file = ReadFileBytes(IniPath());
  EXPECT_NE(file.find("Kerning=1\r\nLetterSpacing=-2.5\r\nAlign=right\r\nVertical=1\r\nHeightOf=国\r\n"),
            std::string::npos)
      << file;

  OptionTexts shown;
  EditSettings(OpenWindow(), [&](SettingsDialog* dialog) {
    dialog->Typesetting->Store(shown);
    dialog->reject();
  });
  const OptionTexts expected{{"--kerning", "1"},
                             {"--letter-spacing", "-2.5"},
                             {"--align", "right"},
                             {"--vertical", "1"},
                             {"--height-of", "国"}};
  EXPECT_EQ(shown, expected);
  CloseWindow();

  WriteFileBytes(IniPath(), "[Holtex]\r\nAlign=diagonal\r\nKerning=yes\r\nOld=1\r\n");
  shown.clear();
  EditSettings(OpenWindow(), [&](SettingsDialog* dialog) {
    dialog->Typesetting->Store(shown);
    dialog->reject();
  });
  const OptionTexts defaults{
      {"--kerning", "0"}, {"--letter-spacing", "0"}, {"--align", "left"}, {"--vertical", "0"}, {"--height-of", "A"}};
  EXPECT_EQ(shown, defaults);
  CloseWindow();
  EXPECT_NE(ReadFileBytes(IniPath()).find("Old=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace hollowtype::test
