/*
 * Turns the arguments after "convert" into a ConvertCliOptions and supplies the command's help
 * text. ParseConvertOptions passes a static table of setters to ParseArguments, which fills one
 * options object and returns the set of names given. Combinations that no single option can judge
 * are checked afterwards, first this command's own rules and then those shared with lettering.
 * Values are stored as text, so a malformed number is not noticed at this stage.
 */
#include "app/cli_convert_options.h"

#include "app/cli_grammar.h"
#include "app/cli_options.h"
#include "platform/messages.h"

namespace hollowtype {
namespace {

// The convert command's options. --no-outline checks hatching too, as for
// lettering: never neither outlines nor hatch lines.
const OptionTable<ConvertCliOptions>& Options() {
  // Built once, on the first call. The lambdas capture nothing and write into the object passed to
  // them, so the table keeps nothing from one parse to the next. --layer and --handle append to a
  // list, which is why they are also named in `repeatable`; a further list option needs both.
  static const OptionTable<ConvertCliOptions> table{
      .flags =
          {
              {"--bold", [](ConvertCliOptions& o) { o.bold = true; }},
              {"--italic", [](ConvertCliOptions& o) { o.italic = true; }},
              {"--no-fallback", [](ConvertCliOptions& o) { o.noFallback = true; }},
              {"--hatch", [](ConvertCliOptions& o) { o.hatch = true; }},
              {"--no-outline", [](ConvertCliOptions& o) { o.noOutline = o.hatch = true; }},
              {"--aligned-at-insertion-point", [](ConvertCliOptions& o) { o.alignedAtInsertionPoint = true; }},
              {"--help", [](ConvertCliOptions& o) { o.help = true; }},
              {"--arcs", [](ConvertCliOptions& o) { o.arcs = true; }},
              {"--merge", [](ConvertCliOptions& o) { o.merge = true; }},
              {"--cross-hatch", [](ConvertCliOptions& o) { o.crossHatch = true; }},
          },
      .values =
          {
              {"--output", [](ConvertCliOptions& o, const std::string& v) { o.output = v; }},
              {"--font", [](ConvertCliOptions& o, const std::string& v) { o.font = v; }},
              {"--pitch", [](ConvertCliOptions& o, const std::string& v) { o.pitch = v; }},
              {"--divisions", [](ConvertCliOptions& o, const std::string& v) { o.divisions = v; }},
              {"--layer", [](ConvertCliOptions& o, const std::string& v) { o.layers.push_back(v); }},
              {"--handle", [](ConvertCliOptions& o, const std::string& v) { o.handles.push_back(v); }},
              {"--tolerance", [](ConvertCliOptions& o, const std::string& v) { o.tolerance = v; }},
              {"--offset", [](ConvertCliOptions& o, const std::string& v) { o.offset = v; }},
              {"--hatch-angle", [](ConvertCliOptions& o, const std::string& v) { o.hatchAngle = v; }},
          },
      .repeatable = {"--layer", "--handle"},
  };
  return table;
}

// Runs after the whole command line is read, because options may stand in any order: --bold may
// come before the --font it belongs to.
void CheckComplete(const ConvertCliOptions& options, bool drawingGiven) {
  // Help comes first, so that "convert --help" passes without a drawing.
  if (options.help) return;
  if (!drawingGiven) throw UsageError(Tr("変換する図面 (DXF ファイル) を指定してください。"));
  // Both describe the face of --font, so without one they have nothing to apply to.
  if ((options.bold || options.italic) && !options.font) {
    throw UsageError(Tr("--bold と --italic は --font のフォントの書体です。--font と一緒に指定してください。"));
  }
}

}  // namespace

ConvertCliOptions ParseConvertOptions(const std::vector<std::string>& arguments) {
  ConvertCliOptions options;
  bool drawingGiven = false;
  // `given` records which options were named, which the values alone cannot tell.
  const std::set<std::string> given =
      ParseArguments<ConvertCliOptions>(arguments, Options(), options, [&](const std::string& drawing) {
        // A separate flag, not a test for an empty name, so an empty argument also counts as the
        // one drawing.
        if (drawingGiven) throw UsageError(Tr("図面は 1 つだけ指定してください。"));
        options.drawing = drawing;
        drawingGiven = true;
      });
  CheckComplete(options, drawingGiven);
  // Takes the final `hatch`, not the name "--hatch": --no-outline has set it as well, so
  // "--no-outline --cross-hatch" passes.
  CheckShapeOptions(given, options.hatch);
  return options;
}

// The section on cutting is appended from the lettering command's source, which keeps both help
// texts alike.
std::string ConvertUsage() {
  return Tr(R"(使い方: hollowtype-cli convert [オプション] DRAWING.dxf [-o OUT.dxf]

ASCII DXF 図面 (R12、R2000〜R2018) のモデル空間の TEXT をすべて袋文字に
置き換えます。CAD プログラムは要りません。袋文字は TEXT の文字スタイルの
TrueType フォント (太字・斜体も)、文字高さ ("A" の高さ)、横幅係数、傾斜角度、
左右反転・上下反転、画層のまま、TEXT の挿入点に TEXT の回転角度で置かれ、
TEXT は削除されます。値はファイルにあるままの精度で使います。図面のほかの
部分はバイト単位でそのままです。

-o がなければ図面そのものを置き換え、元の図面を DRAWING.bak に残します。
変換した TEXT の数と、変換しなかった TEXT とその理由を表示します。

オプション:
  -o, --output FILE     変換した図面を書き込むファイル (- なら標準出力へ。
                        そのとき報告は標準エラー出力へ)
  --font FACE           TrueType フォントのない文字スタイル (SHX フォントなど)
                        の TEXT に使うフォント。そうした TEXT があるときは必須
  --bold, --italic      --font のフォントの書体
  --no-fallback         フォントにない文字をほかのフォントで描かず、
                        フォントの既定のグリフで描きます
  --hatch               文字を水平なハッチング線で塗ります
  --pitch P             ハッチングのピッチ (図面単位、既定 2.0)
  --no-outline          輪郭線を描かずハッチング線だけ (--hatch を含みます)
  --divisions N         曲線 1 区間を分ける直線の数 (1 から 100、既定 5)
  --layer NAME          この画層の TEXT だけを変換します (何度でも指定可。
                        英字の大文字・小文字は区別しません)
  --handle H            このハンドルの TEXT だけを変換します (何度でも指定可)
  --aligned-at-insertion-point
                        位置合わせ (中心、右寄せ、フィットなど) のある TEXT も、
                        挿入点 (グループ 10) を基線の左端として変換します。
                        指定がなければそうした TEXT は変換せずに報告します
                        (CAD プログラムは位置合わせ点と自分の字形から TEXT の
                        位置を決めるため、同じ場所に置けるとは限りません)
  -h, --help            この説明を表示します

--layer と --handle を両方指定すると、両方に当てはまる TEXT を変換します。
終了コード: 0 成功。1 実行の失敗 (何も書き込みません)。2 コマンドラインの誤り。
)") + CutOptionsUsage();
}

}  // namespace hollowtype
