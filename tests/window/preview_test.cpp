// The preview window: the lettering of the current text and values, from the
// same run that writes the file, without writing it.
#include <QAction>
#include <QMenu>

#include "raster/lettering_raster.h"
#include "tools/dxf_lettering.h"
#include "window/preview_window.h"
#include "window_fixture.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

class PreviewTest : public WindowTest {
 protected:
  // Lets the preview follow what was typed, as the event loop does.
  static void Settle() { QTest::qWait(20); }
  static QString Status(TForm1& form) { return form.Preview->Status->text(); }
  static const PreviewPicture& Picture(TForm1& form) { return *form.Preview->Picture; }
};

TEST_F(PreviewTest, ShowsTheGeometryOfTheFileTheCreateCommandWritesWithoutWritingIt) {
  TForm1& form = OpenWindow();
  form.Preview1->trigger();
  ASSERT_TRUE(form.Preview->isVisible());
  ASSERT_TRUE(form.Preview1->isChecked());
  form.Preview->resize(700, 260);
  Type(Find<QLineEdit>("Edit1"), QStringLiteral("25"));
  Click(Find<QCheckBox>("CheckBox2"));
  Type(Find<QLineEdit>("Edit6"), QStringLiteral("1.5"));
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("袋文字 Hollow"));
  Settle();
  // Drawing mode, and nothing written beside the program: no file, no CAD
  // program asked.
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_TRUE(dialogs_.errors.empty());

  Click(Find<QCheckBox>("CheckBox1"));
  dialogs_.savePath = folder_ / "written.dxf";
  Click(Find<QPushButton>("Button2"));
  Settle();
  const RecordedLettering written = LetteringOfDxf(ReadDxfFile((folder_ / "written.dxf").string()));
  ASSERT_GT(written.contours.size(), 10u);
  ASSERT_GT(written.hatchLines.size(), 100u);

  // The same contours and lines, pixel for pixel at the preview's scale.
  const PreviewPicture& picture = Picture(form);
  EXPECT_EQ(picture.Picture().width, picture.width());
  EXPECT_EQ(picture.Picture().height, picture.height());
  EXPECT_GT(picture.View().pixelsPerUnit, 1);
  const GrayPicture expected = RasterizeLettering(written, picture.View());
  EXPECT_GT(std::count_if(expected.pixels.begin(), expected.pixels.end(), [](std::uint8_t p) { return p < 128; }),
            2000);
  EXPECT_TRUE(expected.pixels == picture.Picture().pixels);

  const LetteringExtent extent = ExtentOf(written);
  EXPECT_EQ(Status(form), QStringLiteral("幅 %1 × 高さ %2   輪郭 %3   線 %4")
                              .arg(QString::number(extent.Width(), 'f', 3), QString::number(extent.Height(), 'f', 3))
                              .arg(written.contours.size())
                              .arg(written.hatchLines.size()));
}

TEST_F(PreviewTest, FollowsTheTextAsItIsTypedAndTellsWhyThereIsNoLettering) {
  TForm1& form = OpenWindow();
  form.Preview1->trigger();
  Type(Find<QLineEdit>("Edit4"), QStringLiteral("A"));
  Settle();
  const QString one = Status(form);
  EXPECT_TRUE(one.contains(QStringLiteral("輪郭 2 "))) << one.toStdString();
  TypeKeys(Find<QLineEdit>("Edit4"), QStringLiteral("B"));
  Settle();
  EXPECT_TRUE(Status(form).contains(QStringLiteral("輪郭 5 "))) << Status(form).toStdString();

  Type(Find<QLineEdit>("Edit1"), QStringLiteral("1-2"));
  Settle();
  EXPECT_EQ(Status(form), QStringLiteral("「文字高さ」の値「1-2」は数値ではありません。"));
  const std::vector<std::uint8_t>& pixels = Picture(form).Picture().pixels;
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 255; }));
  EXPECT_TRUE(dialogs_.errors.empty());  // no error box for a value being typed
}

TEST_F(PreviewTest, IsRememberedInTheSettingsFile) {
  TForm1& form = OpenWindow();
  EXPECT_FALSE(form.Preview->isVisible());
  EXPECT_EQ(form.PopupMenu1->actions().value(1), form.Preview1);
  EXPECT_EQ(form.Preview1->text(), QStringLiteral("プレビュー"));
  form.Preview1->trigger();
  CloseWindow();
  EXPECT_NE(ReadFileBytes(IniPath()).find("\r\nPreview=1\r\n"), std::string::npos);

  TForm1& again = OpenWindow();
  Settle();
  EXPECT_TRUE(again.Preview->isVisible());
  EXPECT_TRUE(again.Preview1->isChecked());
  EXPECT_TRUE(Status(again).contains(QStringLiteral("輪郭 "))) << Status(again).toStdString();
  again.Preview->close();  // closed by the user: the menu item follows
  EXPECT_FALSE(again.Preview1->isChecked());
  CloseWindow();
  EXPECT_NE(ReadFileBytes(IniPath()).find("\r\nPreview=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace hollowtype::test
