#include "app/cli_options.h"

#include <functional>
#include <map>

#include "create/utf16_text.h"

namespace hollowtype {
namespace {

OutputFormat ParseFormat(const std::string& name) {
  if (name == "dxf") return OutputFormat::kDxf;
  if (name == "svg") return OutputFormat::kSvg;
  throw UsageError("--format には dxf か svg を指定してください: " + name);
}

using ValueSetter = std::function<void(CliOptions&, const std::string&)>;
using FlagSetter = std::function<void(CliOptions&)>;

const std::map<std::string, ValueSetter>& ValueOptions() {
  static const std::map<std::string, ValueSetter> options = {
      {"-o", [](CliOptions& o, const std::string& v) { o.outputPath = v; }},
      {"--output", [](CliOptions& o, const std::string& v) { o.outputPath = v; }},
      {"--font", [](CliOptions& o, const std::string& v) { o.font.faceName = v; }},
      {"--height", [](CliOptions& o, const std::string& v) { o.boxes.heightText = Utf8ToUtf16(v); }},
      {"--width-factor", [](CliOptions& o, const std::string& v) { o.boxes.widthFactorText = Utf8ToUtf16(v); }},
      {"--oblique", [](CliOptions& o, const std::string& v) { o.boxes.obliqueText = Utf8ToUtf16(v); }},
      {"--divisions", [](CliOptions& o, const std::string& v) { o.boxes.divisionsText = Utf8ToUtf16(v); }},
      {"--pitch", [](CliOptions& o, const std::string& v) { o.boxes.pitchText = Utf8ToUtf16(v); }},
      {"--format", [](CliOptions& o, const std::string& v) { o.format = ParseFormat(v); }},
  };
  return options;
}

// --no-outline checks hatching too, as the window's check boxes do: lettering
// is never made with neither outlines nor hatch lines.
const std::map<std::string, FlagSetter>& FlagOptions() {
  static const std::map<std::string, FlagSetter> options = {
      {"--bold", [](CliOptions& o) { o.font.bold = true; }},
      {"--italic", [](CliOptions& o) { o.font.italic = true; }},
      {"--hatch", [](CliOptions& o) { o.boxes.hatch = true; }},
      {"--no-outline", [](CliOptions& o) { o.boxes.noOutline = o.boxes.hatch = true; }},
      {"--legacy", [](CliOptions& o) { o.legacy = true; }},
      {"--help", [](CliOptions& o) { o.help = true; }},
      {"-h", [](CliOptions& o) { o.help = true; }},
  };
  return options;
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  CliOptions options;
  options.boxes.dxfMode = true;
  bool haveText = false, onlyText = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!onlyText && argument == "--") {
      onlyText = true;
    } else if (!onlyText && FlagOptions().contains(argument)) {
      FlagOptions().at(argument)(options);
    } else if (!onlyText && ValueOptions().contains(argument)) {
      if (i + 1 >= arguments.size()) throw UsageError("オプション " + argument + " には値が必要です。");
      ValueOptions().at(argument)(options, arguments[++i]);
    } else if (!onlyText && argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      throw UsageError("不明なオプションです: " + argument);
    } else if (!haveText) {
      options.boxes.text = Utf8ToUtf16(argument);
      haveText = true;
    } else {
      throw UsageError("テキストは 1 つだけ指定してください（空白を含むときは引用符で囲みます）。");
    }
  }
  if (options.help) return options;
  if (!haveText) throw UsageError("変換するテキストを指定してください。");
  if (options.outputPath.empty()) throw UsageError("出力ファイルを -o FILE で指定してください。");
  return options;
}

std::string CliUsage() {
  return R"(Usage: hollowtype-cli [options] TEXT -o FILE

Sets TEXT in a font and writes it as hollow lettering to FILE, an ASCII DXF
R12 file: every closed contour of every glyph becomes a closed POLYLINE,
optionally filled with horizontal hatch LINEs. An SVG file gets the same
lettering as paths, one drawing unit to the millimetre.

Options:
  -o, --output FILE     the file to write (replaced only by a complete file);
                        DXF, or SVG when FILE ends in .svg
  --format dxf|svg      the format of FILE, whatever its name
  --font FACE           font face name (default "ＭＳ Ｐ明朝"; Windows faces map to
                        their free equivalents, other names to the best match)
  --bold, --italic      font style (synthesised when the family lacks it)
  --height H            height of the capital "A" in drawing units (default 200.0;
                        negative turns the letters upside down)
  --width-factor W      width factor (default 1.0; negative mirrors)
  --oblique DEG         oblique angle in degrees (default 0.0)
  --divisions N         straight segments per curve piece (default 5)
  --hatch               fill the letters with horizontal hatch lines
  --pitch P             hatch pitch in drawing units (default 2.0)
  --no-outline          hatch lines only, no outlines (implies --hatch)
  --legacy              the older rules: scale H / 137.5 without the reference
                        "A", no defaults for empty values, header "$IJcadVER"
  -h, --help            show this text

Numbers use a period as the decimal separator whatever the locale.
Exit status: 0 on success; 1 when the run fails (nothing is written and an
existing FILE is left as it was); 2 when the command line is wrong.
)";
}

}  // namespace hollowtype
