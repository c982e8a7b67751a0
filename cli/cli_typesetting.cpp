#include "cli/cli_typesetting.h"

#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "text/messages.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

void SetBox(std::u16string& box, const std::optional<std::string>& option, std::string_view name) {
  if (option) box = Utf8ToUtf16(Decoded(*option, name));
}

}  // namespace

LineAlignment ParseAlignment(const std::string& name) {
  if (const std::optional<LineAlignment> alignment = AlignmentNamed(name)) return *alignment;
  throw UsageError(Format(Tr("--align には left、center、right のどれかを指定してください: {1}"), {name}));
}

TypesettingBoxes TypesettingBoxesOf(const TypesettingArguments& arguments) {
  TypesettingBoxes boxes;
  boxes.kerning = arguments.kerning;
  SetBox(boxes.letterSpacingText, arguments.letterSpacing, "--letter-spacing");
  SetBox(boxes.lineSpacingText, arguments.lineSpacing, "--line-spacing");
  boxes.alignment = arguments.alignment;
  boxes.vertical = arguments.vertical;
  SetBox(boxes.heightOfText, arguments.heightOf, "--height-of");
  return boxes;
}

std::string TypesettingUsage() {
  return Tr(R"(
文字組み:
  --kerning             フォントのカーニング・合字・文脈形・結合文字の位置で
                        組みます (HarfBuzz)。指定がなければ各文字の送り幅で
  --letter-spacing D    文字のあとに D (図面単位) を足します (マイナスで詰めます)
  --line-spacing F      行の基線の間隔を文字高さの F 倍に (既定 5/3)。
                        テキストの改行 (LF、CR LF、CR) で行を分けます
  --align left|center|right
                        各行の左端・中央・右端を挿入点に合わせます
                        (縦書きでは上端・中央・下端)
  --vertical            縦書き: 上から下へ、2 行目からは左の列へ。挿入点は
                        1 列目の上端の中央。縦書き用の字形 (vert/vrt2) を使い、
                        欧文字と数字は右に 90° 回します
  --height-of em|CHAR   文字高さで測るもの: em なら全角の枠 (em)、CHAR なら
                        その文字の高さ (既定 A: 大文字 "A" の高さ)
)");
}

}  // namespace hollowtype
