/*
 * Parses the command line for lettering and for the runs with a CAD program, and holds the help
 * texts. ParseCliOptions lets ParseArguments fill a CliOptions through a table of setters, then
 * checks the combinations, guided by the chosen action. The checks use two sources: the options'
 * final values, and the set of names given, which also shows an option that was given its default
 * value. A broken rule ends in a UsageError. CheckShapeOptions and CutOptionsUsage also serve the
 * convert command.
 */
#include "app/cli_options.h"

#include <set>

#include "app/cli_grammar.h"
#include "platform/messages.h"

namespace hollowtype {
namespace {

// Matches exactly, so "DXF" in capitals is refused. It is called from a setter in the table, so
// its UsageError leaves through ParseArguments before any combination is checked.
OutputFormat ParseFormat(const std::string& name) {
  if (name == "dxf") return OutputFormat::kDxf;
  if (name == "svg") return OutputFormat::kSvg;
  throw UsageError(Format(Tr("--format には dxf か svg を指定してください: {1}"), {name}));
}

// The lettering command's options. --no-outline checks hatching too, as the
// window's check boxes do: lettering is never made with neither outlines nor
// hatch lines.
const OptionTable<CliOptions>& Options() {
  // The setters for help, version, font list and --cad-convert write the same field, so one action
  // remains after parsing. --cad is a separate flag on top of kLetter, because that run is still
  // lettering and needs a text. --format is converted at once; the other values stay as text until
  // they are decoded.
  static const OptionTable<CliOptions> table{
      .flags =
          {
              {"--bold", [](CliOptions& o) { o.bold = true; }},
              {"--italic", [](CliOptions& o) { o.italic = true; }},
              {"--hatch", [](CliOptions& o) { o.hatch = true; }},
              {"--no-outline", [](CliOptions& o) { o.noOutline = o.hatch = true; }},
              {"--no-fallback", [](CliOptions& o) { o.noFallback = true; }},
              {"--legacy", [](CliOptions& o) { o.legacy = true; }},
              {"--help", [](CliOptions& o) { o.action = CliOptions::Action::kHelp; }},
              {"--version", [](CliOptions& o) { o.action = CliOptions::Action::kVersion; }},
              {"--list-fonts", [](CliOptions& o) { o.action = CliOptions::Action::kListFonts; }},
              {"--cad", [](CliOptions& o) { o.cad = true; }},
              {"--cad-convert", [](CliOptions& o) { o.action = CliOptions::Action::kCadConvert; }},
              {"--arcs", [](CliOptions& o) { o.arcs = true; }},
              {"--merge", [](CliOptions& o) { o.merge = true; }},
              {"--cross-hatch", [](CliOptions& o) { o.crossHatch = true; }},
          },
      .values =
          {
              {"--output", [](CliOptions& o, const std::string& v) { o.outputPath = v; }},
              {"--text-file", [](CliOptions& o, const std::string& v) { o.textFile = v; }},
              {"--format", [](CliOptions& o, const std::string& v) { o.format = ParseFormat(v); }},
              {"--font", [](CliOptions& o, const std::string& v) { o.font = v; }},
              {"--layer", [](CliOptions& o, const std::string& v) { o.layer = v; }},
              {"--height", [](CliOptions& o, const std::string& v) { o.height = v; }},
              {"--width-factor", [](CliOptions& o, const std::string& v) { o.widthFactor = v; }},
              {"--oblique", [](CliOptions& o, const std::string& v) { o.oblique = v; }},
              {"--divisions", [](CliOptions& o, const std::string& v) { o.divisions = v; }},
              {"--pitch", [](CliOptions& o, const std::string& v) { o.pitch = v; }},
              {"--shx-font", [](CliOptions& o, const std::string& v) { o.shxFont = v; }},
              {"--tolerance", [](CliOptions& o, const std::string& v) { o.tolerance = v; }},
              {"--offset", [](CliOptions& o, const std::string& v) { o.offset = v; }},
              {"--hatch-angle", [](CliOptions& o, const std::string& v) { o.hatchAngle = v; }},
          },
      .repeatable = {},
  };
  return table;
}

// Refuses the options of `given` that `mode` takes from the CAD program or
// cannot use.
void RefuseWith(const char* mode, const std::set<std::string>& given, std::initializer_list<const char*> refused) {
  // Looks for names, not values, so "--cad --layer 0" is refused although "0" is the default
  // layer. The option reported is the first in the order of `refused`, not of the command line:
  // "--cad-convert --layer X --height 5" names --height. The names must be spelled as in the
  // option table.
  for (const char* option : refused) {
    if (given.contains(option)) throw UsageError(Format(Tr("{1} と {2} は一緒に指定できません。"), {mode, option}));
  }
}

// --cad-convert: the text and its size, slant and font come from the TEXT
// picked in the CAD program; -o FILE (a file, not standard output) writes
// the lettering there instead of into the drawing.
void CheckCadConvertOptions(const CliOptions& options, const std::set<std::string>& given) {
  // Tests whether a text was given at all, so an empty one is refused too.
  if (options.text || options.textFile) {
    throw UsageError(Tr("--cad-convert はテキストを取りません。変換する TEXT は CAD プログラムで選択します。"));
  }
  // Options not listed here remain usable, among them hatching, --divisions, the cutting options,
  // --no-fallback and --shx-font.
  RefuseWith("--cad-convert", given,
             {"--cad", "--height", "--width-factor", "--oblique", "--font", "--bold", "--italic", "--layer", "--legacy"});
  // An empty path is fine here: it means that the lettering goes into the drawing.
  if (options.outputPath == "-") throw UsageError(Tr("--cad-convert の -o にはファイルを指定してください。"));
}

}  // namespace

// Shared by both parsers, and called after parsing so that `hatch` has its final value.
void CheckShapeOptions(const std::set<std::string>& given, bool hatch) {
  // Two ways to divide a curve exclude each other: a fixed number of pieces, or a permitted error.
  // "--divisions 5 --arcs" is refused even though 5 is the default. --merge and --offset do not
  // divide curves and may stand with --divisions.
  if (given.contains("--divisions") && (given.contains("--tolerance") || given.contains("--arcs"))) {
    throw UsageError(Tr("--divisions は --tolerance や --arcs と一緒に指定できません (曲線は許容誤差で分けます)。"));
  }
  // `hatch` is also true after --no-outline, so "--no-outline --hatch-angle 45" passes, while
  // "--hatch-angle 45" alone is refused.
  if (!hatch && (given.contains("--hatch-angle") || given.contains("--cross-hatch"))) {
    throw UsageError(Tr("--hatch-angle と --cross-hatch は --hatch (または --no-outline) と一緒に指定します。"));
  }
}

// The order of the checks matters. The shape rules hold for every action; --cad-convert then
// leaves early, since it needs neither text nor output file. Help, version and font list leave
// next with nothing required of them. What follows may assume plain lettering, with or without
// --cad.
CliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  CliOptions options;
  const std::set<std::string> given = ParseArguments<CliOptions>(arguments, Options(), options, [&](const std::string& text) {
    // The optional tells "not given" from "given but empty", so an empty TEXT also uses up the one
    // place.
    if (options.text) throw UsageError(Tr("テキストは 1 つだけ指定してください（空白を含むときは引用符で囲みます）。"));
    options.text = text;
  });
  CheckShapeOptions(given, options.hatch);
  if (options.action == CliOptions::Action::kCadConvert) {
    CheckCadConvertOptions(options, given);
    return options;
  }
  if (options.action != CliOptions::Action::kLetter) return options;
  // --cad-convert has already returned, so here the option has no TEXT style to stand in for.
  if (options.shxFont) throw UsageError(Tr("--shx-font は --cad-convert と一緒に指定します。"));
  if (options.text && options.textFile) {
    throw UsageError(Tr("テキストは引数か --text-file のどちらか一方で指定してください。"));
  }
  // With the check above, exactly one source of text is left from here on.
  if (!options.text && !options.textFile) throw UsageError(Tr("変換するテキストを指定してください。"));
  if (options.cad) {
    // The file goes where the CAD program is given it, on its current layer.
    RefuseWith("--cad", given, {"--output", "--format", "--layer", "--legacy"});
  } else if (options.outputPath.empty()) {
    // The path is a plain string, so an empty value for -o counts the same as no -o.
    throw UsageError(Tr("出力ファイルを -o FILE で指定してください。"));
  }
  return options;
}

// Begins with a line break, which gives a blank line after the text it is appended to.
std::string CutOptionsUsage() {
  return Tr(R"(
切断・加工向けの輪郭とハッチング:
  --tolerance T         曲線を、真の曲線から T (図面単位) 以内に収まる最少の
                        直線に分けます (--divisions の代わり。曲がりの強い
                        ところほど細かく)
  --arcs                曲線を円弧 (2 つの円弧を接線をそろえてつないだもの)
                        で書き込みます: DXF は VERTEX のふくらみ (42)、SVG は
                        A。誤差は --tolerance、なければ 0.01
  --merge               重なり合う輪郭 (文字の中、接したり重なったりする文字
                        どうし、合成した太字) を結合し、交差のない外形と穴に
                        します。ハッチングは結合した外形を塗ります
  --offset D            塗りつぶした文字を D だけ太らせます (マイナスなら細ら
                        せます)。角は丸く、重なりは結合し、ふさがる穴は消え
                        ます (カッターの刃幅の補正、文字の縁取り)
  --hatch-angle DEG     ハッチング線の角度 (度、既定 0 で水平)
  --cross-hatch         DEG + 90° のハッチング線も引きます
)");
}

// Joins four parts: the main text, the cutting options, the CAD runs and a pointer to convert. The
// raw strings are printed with their own line breaks and blanks, so reindenting them changes the
// output. Defaults such as 200.0 or 5 are only words here: the parser leaves options that were not
// given empty, so a default changed elsewhere must be changed in this text too.
std::string CliUsage() {
  return Tr(R"(使い方: hollowtype-cli [オプション] TEXT -o FILE
        hollowtype-cli [オプション] --text-file FILE -o FILE

TEXT を選んだフォントで組み、袋文字にして FILE に書き込みます。FILE は
ASCII DXF R12 ファイルで、各文字の閉じた輪郭がそれぞれ閉じた POLYLINE になり、
水平なハッチング線 (LINE) で塗ることもできます。SVG ファイルには同じ袋文字を
パスとして、図面の 1 単位を 1 mm として書き込みます。

オプション:
  -o, --output FILE     書き込むファイル (完成したファイルだけで置き換えます)。
                        名前が .svg で終われば SVG、そのほかは DXF。
                        - なら標準出力へ書き込みます
  --format dxf|svg      FILE の名前によらず形式を指定します
  --text-file FILE      テキストを UTF-8 のファイルから読みます (- なら標準入力)
  --font FACE           フォント名 (既定 "ＭＳ Ｐ明朝"。Windows のフォント名は
                        同じ寸法の無償フォントに、ほかの名前は最も近いものに)
  --bold, --italic      書体 (フォントにないときは合成します)
  --no-fallback         フォントにない文字をほかのフォントで描かず、
                        フォントの既定のグリフで描きます
  --height H            大文字 "A" の高さ (図面単位、既定 200.0。
                        マイナスで上下逆)
  --width-factor W      横幅係数 (既定 1.0。マイナスで左右逆)
  --oblique DEG         傾斜角度 (度、既定 0.0)
  --divisions N         曲線 1 区間を分ける直線の数 (1 から 100、既定 5)
  --hatch               文字を水平なハッチング線で塗ります
  --pitch P             ハッチングのピッチ (図面単位、既定 2.0)
  --no-outline          輪郭線を描かずハッチング線だけ (--hatch を含みます)
  --layer NAME          画層名 (既定 "0")
  --legacy              旧い規則: "A" を基準にせず H / 137.5 の倍率、
                        空の値に既定値なし、ヘッダー "$IJcadVER"
  --list-fonts          使えるフォント名と、それに当たる Windows の
                        フォント名を表示します
  --version             版を表示します
  -h, --help            この説明を表示します

数値の小数点はロケールによらずピリオドです。メッセージは日本語のロケールでは
日本語、そのほかでは英語です。
終了コード: 0 成功。1 実行の失敗 (何も書き込まず、既にある FILE はそのまま)。
2 コマンドラインの誤り。
)") + CutOptionsUsage() +
         std::string(Tr(R"(
CAD プログラムとともに (D-Bus のセッションバスで動いている CAD プログラム。
その ProgID は環境変数 HOLLOWTYPE_CAD_PROGID、既定 AutoCAD.Application.24):
  hollowtype-cli [オプション] TEXT --cad
                        袋文字を CAD プログラムの現在の画層に描き、図面に分解して
                        挿入します。挿入点は CAD プログラムで指定します。ファイルは
                        プログラムの横 (書けなければ $XDG_CACHE_HOME/hollowtype/) に
                        置きます
  hollowtype-cli [オプション] --cad-convert [-o FILE]
                        CAD プログラムで選んだ TEXT を、その位置・角度・画層・大きさ・
                        傾斜・反転・フォントの袋文字に置き換えます。-o FILE なら図面は
                        そのままで FILE に書き込みます。TEXT から取る値 (テキスト、
                        --height, --width-factor, --oblique, --font, --bold, --italic,
                        --layer) は指定できません
  --shx-font FACE       TEXT のスタイルが TrueType でない (SHX) とき FACE で変換します
                        (指定がなければ変換しません)
終了コード: 0 挿入 (変換) しました。1 失敗。3 CAD プログラムが起動していません
(--cad ではファイルを書き込み、そのパスを表示します)。4 変換しませんでした
(TEXT が選択されなかった、TEXT ではなかった、TEXT が空だった)。
)")) + Tr(R"(
図面のすべての TEXT を袋文字に置き換えるには (CAD プログラムなしで):
  hollowtype-cli convert DRAWING.dxf [-o OUT.dxf]   (詳しくは hollowtype-cli convert --help)
)");
}

}  // namespace hollowtype
