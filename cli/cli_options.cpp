#include "cli/cli_options.h"

#include <set>

#include "cli/cli_grammar.h"
#include "create/lettering_output.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

OutputFormat ParseFormat(const std::string& name) {
  if (name == "dxf") return OutputFormat::kDxf;
  if (name == "svg") return OutputFormat::kSvg;
  if (name == "png") return OutputFormat::kPng;
  throw UsageError(Format(Tr("--format には dxf、svg、png のどれかを指定してください: {1}"), {name}));
}

// The lettering command's options: its own and those of the lettering.
OptionTable<CliOptions> MakeOptions() {
  OptionTable<CliOptions> table{
      .flags =
          {
              {"--legacy", [](CliOptions& o) { o.legacy = true; }},
              {"--help", [](CliOptions& o) { o.action = CliOptions::Action::kHelp; }},
              {"--version", [](CliOptions& o) { o.action = CliOptions::Action::kVersion; }},
              {"--list-fonts", [](CliOptions& o) { o.action = CliOptions::Action::kListFonts; }},
              {"--cad", [](CliOptions& o) { o.cad = true; }},
              {"--cad-convert", [](CliOptions& o) { o.action = CliOptions::Action::kCadConvert; }},
          },
      .values =
          {
              {"--output", [](CliOptions& o, const std::string& v) { o.outputPath = v; }},
              {"--text-file", [](CliOptions& o, const std::string& v) { o.textFile = v; }},
              {"--format", [](CliOptions& o, const std::string& v) { o.format = ParseFormat(v); }},
              {"--layer", [](CliOptions& o, const std::string& v) { o.layer = v; }},
              {"--height", [](CliOptions& o, const std::string& v) { o.height = v; }},
              {"--width-factor", [](CliOptions& o, const std::string& v) { o.widthFactor = v; }},
              {"--oblique", [](CliOptions& o, const std::string& v) { o.oblique = v; }},
              {"--dpi", [](CliOptions& o, const std::string& v) { o.dpi = v; }},
          },
      .repeatable = {},
      .aliases = {},
  };
  AddRows(table, LetteringOptionRows(), &CliOptions::lettering);
  return table;
}

const OptionTable<CliOptions>& Options() {
  static const OptionTable<CliOptions> table = MakeOptions();
  return table;
}

// Refuses the options of `given` that `mode` takes from the CAD program or
// cannot use.
void RefuseWith(const char* mode, const std::set<std::string>& given, std::initializer_list<const char*> refused) {
  for (const char* option : refused) {
    if (given.contains(option)) throw UsageError(Format(Tr("{1} と {2} は一緒に指定できません。"), {mode, option}));
  }
}

// --bold and --italic are the styles of --font.
void CheckFontStyles(const LetteringOptions& lettering) {
  if ((lettering.bold || lettering.italic) && !lettering.font) {
    throw UsageError(Tr("--bold と --italic は --font のフォントの書体です。--font と一緒に指定してください。"));
  }
}

// --cad-convert: the text and its size, slant and layer come from the TEXT
// picked in the CAD program, and so does its font where its style has a
// TrueType one (--font is for the others); -o FILE (a file, not standard
// output) writes the lettering there instead of into the drawing.
void CheckCadConvertOptions(const CliOptions& options, const std::set<std::string>& given) {
  if (options.text || options.textFile) {
    throw UsageError(Tr("--cad-convert はテキストを取りません。変換する TEXT は CAD プログラムで選択します。"));
  }
  RefuseWith("--cad-convert", given,
             {"--cad", "--height", "--width-factor", "--oblique", "--layer", "--legacy", "--align"});
  CheckFontStyles(options.lettering);
  if (options.outputPath == "-") throw UsageError(Tr("--cad-convert の -o にはファイルを指定してください。"));
}

// -o FILE must say what it is, by its extension or by --format: a file named
// .png or .txt written as DXF would surprise. --dpi is for pictures only.
void CheckOutputFormat(const CliOptions& options) {
  std::optional<OutputFormat> format = options.format;
  if (!options.outputPath.empty() && options.outputPath != "-" && !format) {
    format = KnownFormatForPath(options.outputPath);
    if (!format) {
      throw UsageError(Format(Tr("「{1}」の拡張子からは書き込む形式が分かりません。名前を .dxf、.svg、.png "
                                 "のどれかで終えるか、--format で形式を指定してください。"),
                              {options.outputPath}));
    }
  }
  if (options.dpi && format.value_or(OutputFormat::kDxf) != OutputFormat::kPng) {
    throw UsageError(Tr("--dpi は PNG ファイルを書くときだけ指定できます。"));
  }
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  CliOptions options;
  const std::set<std::string> given =
      ParseArguments<CliOptions>(arguments, Options(), options, [&](const std::string& text) {
        if (options.text)
          throw UsageError(Tr("テキストは 1 つだけ指定してください（空白を含むときは引用符で囲みます）。"));
        options.text = text;
      });
  CheckLetteringOptions(given);
  if (options.action == CliOptions::Action::kCadConvert) {
    CheckCadConvertOptions(options, given);
    CheckOutputFormat(options);
    return options;
  }
  if (options.action != CliOptions::Action::kLetter) return options;
  if (given.contains("--shx-font")) throw UsageError(Tr("--shx-font は --cad-convert と一緒に指定します。"));
  if (options.text && options.textFile) {
    throw UsageError(Tr("テキストは引数か --text-file のどちらか一方で指定してください。"));
  }
  if (!options.text && !options.textFile) throw UsageError(Tr("変換するテキストを指定してください。"));
  // The older command has no reference glyph to measure.
  if (options.legacy) RefuseWith("--legacy", given, {"--height-of"});
  if (options.cad) {
    // The file goes where the CAD program is given it, on its current layer.
    RefuseWith("--cad", given, {"--output", "--format", "--layer", "--legacy"});
  } else if (options.outputPath.empty()) {
    throw UsageError(Tr("出力ファイルを -o FILE で指定してください。"));
  }
  CheckOutputFormat(options);
  return options;
}

std::string CliUsage() {
  return Tr(R"(使い方: hollowtype-cli [オプション] TEXT -o FILE
        hollowtype-cli [オプション] --text-file FILE -o FILE

TEXT を選んだフォントで組み、袋文字にして FILE に書き込みます。FILE は
ASCII DXF R12 ファイルで、各文字の閉じた輪郭がそれぞれ閉じた POLYLINE になり、
ハッチング線 (LINE) で塗ることもできます。SVG ファイルには同じ袋文字を
パスとして、図面の 1 単位を 1 mm として書き込みます。PNG ファイルはその絵です
(白地に黒い線)。

オプション:
  -o, --output FILE     書き込むファイル (完成したファイルだけで置き換えます)。
                        名前が .dxf、.svg、.png で終わればその形式。ほかの
                        名前には --format が要ります。- なら標準出力へ (DXF)
  --format dxf|svg|png  FILE の名前によらず形式を指定します
  --dpi N               PNG の解像度 (既定 300。図面の 1 単位を 1 mm として)
  --text-file FILE      テキストを UTF-8 のファイルから読みます (- なら標準入力)
  --font FACE           フォント名 (既定 "ＭＳ Ｐ明朝"。Windows のフォント名は
                        同じ寸法の無償フォントに。インストールされていない
                        フォントはエラーで、近い名前を示します)
  --bold, --italic      書体 (フォントにないときは合成します)
  --no-fallback         フォントにない文字をほかのフォントで描かず、
                        フォントの既定のグリフで描きます
  --height H            大文字 "A" の高さ (図面単位、既定 200.0。
                        マイナスで上下逆)
  --width-factor W      横幅係数 (既定 1.0。マイナスで左右逆)
  --oblique DEG         傾斜角度 (度、既定 0.0)
  --divisions N         曲線 1 区間を分ける直線の数 (1 から 100、既定 5)
  --hatch               文字をハッチング線で塗ります
  --pitch P             ハッチングのピッチ (図面単位、既定 2.0)
  --no-outline          輪郭線を描かずハッチング線だけ (--hatch を含みます)
  --layer NAME          画層名 (既定 "0")
  --legacy              旧い規則: "A" を基準にせず H / 137.5 の倍率、
                        空の値に既定値なし、ヘッダー "$IJcadVER"
  --list-fonts          使えるフォント名と、それに当たる Windows の
                        フォント名を表示します
  --version             版を表示します
  -h, --help            この説明を表示します

値はオプションの後に続けても、--height=5 のように = でつないでも指定できます。
数値の小数点はロケールによらずピリオドです。メッセージは日本語のロケールでは
日本語、そのほかでは英語です。
終了コード: 0 成功。1 実行の失敗 (何も書き込まず、既にある FILE はそのまま)。
2 コマンドラインの誤り (数値でない値、範囲外の値、インストールされていない
フォントも)。
)") + LetteringOptionHelp(HelpSection::kTypesetting) +
         LetteringOptionHelp(HelpSection::kCutting) + std::string(Tr(R"(
CAD プログラムとともに (D-Bus のセッションバスで動いている CAD プログラム。
その ProgID は環境変数 HOLLOWTYPE_CAD_PROGID、既定 AutoCAD.Application.24):
  hollowtype-cli [オプション] TEXT --cad
                        袋文字を CAD プログラムの現在の画層に描き、図面に分解して
                        挿入します。挿入点は CAD プログラムで指定します。ファイルは
                        $XDG_CACHE_HOME/hollowtype/ に置きます (インストールして
                        いないプログラムでは、書ければプログラムの横に)
  hollowtype-cli [オプション] --cad-convert [-o FILE]
                        CAD プログラムで選んだ TEXT を、その位置・角度・画層・大きさ・
                        傾斜・反転・フォントの袋文字に置き換えます。-o FILE なら図面は
                        そのままで FILE に書き込みます。TEXT から取る値 (テキスト、
                        --height, --width-factor, --oblique, --layer) は指定できません
  --font FACE, --shx-font FACE
                        TEXT のスタイルに TrueType フォントがない (SHX など) とき、
                        FACE (--bold, --italic も) で変換します (指定がなければ変換
                        しません)。--divisions, --hatch, --pitch, --no-outline,
                        --no-fallback は袋文字の作り方です
終了コード: 0 挿入 (変換) しました。1 失敗。3 CAD プログラムが起動していません
(--cad ではファイルを書き込み、そのパスを表示します)。4 変換しませんでした
(TEXT が選択されなかった、TEXT ではなかった、TEXT が空だった)。
)")) + Tr(R"(
図面のすべての TEXT を袋文字に置き換えるには (CAD プログラムなしで):
  hollowtype-cli convert DRAWING.dxf [-o OUT.dxf]   (詳しくは hollowtype-cli convert --help)
)");
}

}  // namespace hollowtype
