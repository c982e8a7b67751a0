#include "cli/cli_convert_options.h"

#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "drawing/text_codec.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// The character set of a code page named as drawings name theirs.
std::string CodePageCharset(const std::string& codePage) {
  const std::string charset = CharsetOfCodePage(codePage);
  if (charset.empty()) {
    throw UsageError(Format(Tr("--codepage には図面の $DWGCODEPAGE の形でコードページを指定してください "
                               "(日本語なら ANSI_932): {1}"),
                            {codePage}));
  }
  return charset;
}

// The convert command's options: its own and those of the lettering.
OptionTable<ConvertCliOptions> MakeOptions() {
  OptionTable<ConvertCliOptions> table{
      .flags =
          {
              // Accepted as before; every aligned TEXT is now placed by its alignment.
              {"--aligned-at-insertion-point", [](ConvertCliOptions&) {}},
              {"--help", [](ConvertCliOptions& o) { o.help = true; }},
              {"--blocks", [](ConvertCliOptions& o) { o.blocks = true; }},
          },
      .values =
          {
              {"--output", [](ConvertCliOptions& o, const std::string& v) { o.output = v; }},
              {"--layer", [](ConvertCliOptions& o, const std::string& v) { o.layers.push_back(v); }},
              {"--handle", [](ConvertCliOptions& o, const std::string& v) { o.handles.push_back(v); }},
              {"--codepage", [](ConvertCliOptions& o, const std::string& v) { o.charset = CodePageCharset(v); }},
          },
      .repeatable = {"--layer", "--handle"},
      .aliases = {},
  };
  AddRows(table, LetteringOptionRows(), &ConvertCliOptions::lettering);
  return table;
}

const OptionTable<ConvertCliOptions>& Options() {
  static const OptionTable<ConvertCliOptions> table = MakeOptions();
  return table;
}

void CheckComplete(const ConvertCliOptions& options, bool drawingGiven) {
  if (options.help) return;
  if (!drawingGiven) throw UsageError(Tr("変換する図面 (DXF ファイル) を指定してください。"));
  if ((options.lettering.bold || options.lettering.italic) && !options.lettering.font) {
    throw UsageError(Tr("--bold と --italic は --font のフォントの書体です。--font と一緒に指定してください。"));
  }
}

}  // namespace

ConvertCliOptions ParseConvertOptions(const std::vector<std::string>& arguments) {
  ConvertCliOptions options;
  bool drawingGiven = false;
  const std::set<std::string> given =
      ParseArguments<ConvertCliOptions>(arguments, Options(), options, [&](const std::string& drawing) {
        if (drawingGiven) throw UsageError(Tr("図面は 1 つだけ指定してください。"));
        options.drawing = drawing;
        drawingGiven = true;
      });
  CheckComplete(options, drawingGiven);
  CheckLetteringOptions(given);
  // A TEXT stands as its own alignment says, as CAD programs place it.
  if (given.contains("--align")) {
    throw UsageError(Tr("convert に --align は指定できません。TEXT はそれぞれの位置合わせのとおりに置かれます。"));
  }
  return options;
}

std::string ConvertUsage() {
  return Tr(R"(使い方: hollowtype-cli convert [オプション] DRAWING.dxf [-o OUT.dxf]

DXF 図面 (R10〜R2018、ASCII またはバイナリ) のモデル空間の TEXT をすべて袋文字に
置き換えます。CAD プログラムは要りません。袋文字は TEXT の文字スタイルの
TrueType フォント (太字・斜体も)、文字高さ ("A" の高さ)、横幅係数、傾斜角度、
左右反転・上下反転、画層のまま、TEXT の位置合わせ点 (左寄せなら挿入点) に TEXT の回転角度で置かれ、
TEXT は削除されます。値はファイルにあるままの精度で使います。図面のほかの
部分はバイト単位でそのままです。
MTEXT も同じように変換します。段落、書式コード (高さ・横幅係数・字間・傾斜・
フォント)、参照幅での折り返し、位置合わせ点、方向、行間のとおりに行を並べます。
段組みの MTEXT は変換せず、理由とともに表示します。

-o がなければ図面そのものを置き換え、元の図面を DRAWING.bak に残します。
変換した TEXT・MTEXT の数と、変換しなかったものとその理由を表示します。

オプション:
  -o, --output FILE     変換した図面を書き込むファイル (- なら標準出力へ。
                        そのとき報告は標準エラー出力へ)
  --font FACE, --shx-font FACE
                        TrueType フォントのない文字スタイル (SHX フォントなど)
                        の TEXT に使うフォント。そうした TEXT があるときは必須
  --bold, --italic      --font のフォントの書体
  --no-fallback         フォントにない文字をほかのフォントで描かず、
                        フォントの既定のグリフで描きます
  --hatch               文字をハッチング線で塗ります
  --pitch P             ハッチングのピッチ (図面単位、既定 2.0)
  --no-outline          輪郭線を描かずハッチング線だけ (--hatch を含みます)
  --divisions N         曲線 1 区間を分ける直線の数 (1 から 100、既定 5)
  --layer NAME          この画層の TEXT・MTEXT だけを変換します (何度でも指定可。
                        英字の大文字・小文字は区別しません)
  --handle H            このハンドルの TEXT・MTEXT だけを変換します
                        (何度でも指定可)
  --blocks              ブロック定義の中の TEXT と MTEXT もブロックの中で
                        袋文字にし (ブロックのどの挿入にも袋文字が表れます)、
                        ブロック参照の属性 (ATTRIB) の値も 1 行の文字なら
                        袋文字にします。属性は値を残したまま非表示にします。
                        --layer と --handle はこれらにも当てはまります
  --codepage ANSI_932   R2007 より前の図面の文字コード。図面の $DWGCODEPAGE
                        より優先します。指定がなければ $DWGCODEPAGE の
                        コードページ、それもなければ図面全体が UTF-8 として
                        読めれば UTF-8、そうでなければ Windows-1252
                        (ANSI_1252) と推測して読み、推測で読んだ TEXT を
                        警告します
  --aligned-at-insertion-point
                        効果はありません (以前の版との互換のために受け付けます)。
                        位置合わせ (中心、右寄せ、フィットなど) のある TEXT は
                        いつも CAD プログラムと同じく位置合わせ点に置きます
  -h, --help            この説明を表示します

--layer と --handle を両方指定すると、両方に当てはまる TEXT を変換します。
終了コード: 0 成功。1 実行の失敗 (何も書き込みません)。2 コマンドラインの誤り。
)") + LetteringOptionHelp(HelpSection::kTypesetting) +
         LetteringOptionHelp(HelpSection::kCutting);
}

}  // namespace hollowtype
