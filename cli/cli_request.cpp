#include "cli/cli_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

#include "cli/cli_grammar.h"
#include "create/lettering_output.h"
#include "create/number_parsing.h"
#include "files/file_reading.h"
#include "fonts/font_lookup.h"
#include "fonts/installed_faces.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/system_errors.h"
#include "unicode/utf16.h"
#include "unicode/utf8.h"

namespace hollowtype {
namespace {

// A byte-order mark says how the file is encoded; it is not text.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text of a file (or standard input) in UTF-8, without a byte-order mark
// before it and the line end that ends it. Line ends within separate the
// lines of the lettering.
// The bytes of the text file `name` ("-": standard input). A folder, or a
// file that cannot be opened or read, is refused with a message naming it
// and the system's reason.
std::string TextFileBytes(const std::string& name) {
  const bool standardInput = name == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  const auto refuse = [&](int error) {
    if (!standardInput && fd >= 0) ::close(fd);
    return UsageError(Format(Tr("テキストのファイル「{1}」を読めません: {2}"), {name, SystemErrorText(error)}));
  };
  if (fd < 0) throw refuse(errno);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) throw refuse(EISDIR);
  std::string bytes;
  if (!ReadAll(fd, bytes)) throw refuse(errno);
  if (!standardInput) ::close(fd);
  return bytes;
}

std::string ReadTextFile(const std::string& name) {
  std::string bytes = TextFileBytes(name);
  const std::size_t invalid = InvalidUtf8Offset(bytes);
  if (invalid < bytes.size()) {
    throw TextEncodingError(
        Format(Tr("テキストのファイルの {1} バイト目 (0 から数えて) 以降が UTF-8 として読めません。"),
               {std::to_string(invalid)}));
  }
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.erase(0, kUtf8ByteOrderMark.size());
  if (bytes.ends_with('\n')) bytes.pop_back();
  if (bytes.ends_with('\r')) bytes.pop_back();
  return bytes;
}

// Reads the size as a run of a drawn text reads it, so that a value that is
// not a number or out of range is refused before anything runs; the
// lettering's choices are read already.
void CheckOptionValues(const CliRequest& cli) {
  CliRequest probe = cli;
  probe.text = std::u16string(1, u'A');  // a text that draws
  ReadOptionValues([&] { CliCreateRequest(probe); });
}

// --dpi: a positive number.
double DotsPerInch(const std::string& value) {
  const double dotsPerInch = ParseBoxReal(Utf8ToUtf16(Decoded(value, "--dpi")), TrMark("解像度"));
  if (!(dotsPerInch > 0)) throw OutOfRangeError(Tr("解像度 (dpi) にはプラスの値を指定してください。"));
  return dotsPerInch;
}

void SetText(std::string& text, const std::optional<std::string>& option, std::string_view name) {
  if (option) text = Decoded(*option, name);
}

}  // namespace

bool SynthesisesBold(const CanvasFont& font) {
  try {
    return LookupFace(font).synthesis.embolden;
  } catch (const FontError&) {
    return false;  // the run itself reports the font
  }
}

std::string BoldSynthesisNotice(const std::string& faceName) {
  return Format(Tr("「{1}」には太字がないため、輪郭を太らせて合成しています。重なった輪郭は交差したまま書き込みます。"
                   "--merge で重なりを結合できます。"),
                {faceName});
}

CliRequest DecodeCliOptions(const CliOptions& options) {
  CliRequest cli;
  const std::string text = options.textFile ? ReadTextFile(*options.textFile)
                           : options.text   ? Decoded(*options.text, "TEXT")
                                            : std::string();
  cli.text = Utf8ToUtf16(text);
  SetText(cli.size.height, options.height, "--height");
  SetText(cli.size.widthFactor, options.widthFactor, "--width-factor");
  SetText(cli.size.oblique, options.oblique, "--oblique");
  const LetteringOptions& lettering = options.lettering;
  const bool hatching = lettering.given.contains("--hatch") || lettering.given.contains("--no-outline");
  cli.rules = options.legacy ? &kLegacyRules : &kOrdinaryRules;
  ReadOptionValues([&] {
    CreateRequest size;  // read first, as the window reads its boxes
    ReadSizeTexts(cli.size, *cli.rules, size);
    RequireHeightForHatching(cli.size, hatching || lettering.given.contains("--pitch"));
    cli.choices = ChoicesOf(lettering, *cli.rules, true);
  });
  const auto pitch = lettering.given.find("--pitch");
  cli.pitchText = pitch != lettering.given.end() ? Decoded(pitch->second, "--pitch")
                                                 : std::string(FindLetteringOption("--pitch")->defaultText);
  if (lettering.font) {
    cli.font.faceName = Decoded(*lettering.font, "--font");
    RequireInstalledFace(cli.font.faceName);
  }
  cli.font.bold = lettering.bold;
  cli.font.italic = lettering.italic;
  cli.font.fallback = !lettering.noFallback;
  cli.fontGiven = lettering.font.has_value();
  if (options.layer) cli.layer = Decoded(*options.layer, "--layer");
  cli.output = std::filesystem::path(options.outputPath);
  cli.format = options.format;
  if (options.dpi) ReadOptionValues([&] { cli.dotsPerInch = DotsPerInch(*options.dpi); });
  // A pitch given is checked against the height as for hatching, then
  // hatches only with --hatch or --no-outline.
  CheckOptionValues(cli);
  if (!hatching) cli.choices.hatchPitch.reset();
  return cli;
}

CreateRequest CliCreateRequest(const CliRequest& cli) {
  CreateRequest request;
  request.text = cli.text;
  request.dxfMode = cli.dxfMode;
  ReadSizeTexts(cli.size, *cli.rules, request);
  if (request.height && *request.height == 0) {
    throw OutOfRangeError(Tr("文字高さに 0 は指定できません。文字が線につぶれてしまいます。"));
  }
  if (request.widthFactor && *request.widthFactor == 0) {
    throw OutOfRangeError(Tr("横幅係数に 0 は指定できません。文字が線につぶれてしまいます。"));
  }
  SetLetteringChoices(cli.choices, request);
  CheckHatchAtHeight(cli.size, request);
  request.format = cli.format;
  request.layer = cli.layer;
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  return request;
}

std::vector<std::string> CliWarnings(const CliRequest& cli, const CreateRequest& request) {
  std::vector<std::string> warnings;
  if (std::fabs(request.obliqueDegrees) >= 90) {
    warnings.push_back(
        Format(Tr("傾斜角度 {1}° は ±90° 以上です。文字の座標が極端に大きくなります。"), {cli.size.oblique}));
  }
  if (request.hatch && std::fabs(request.hatch->pitch) > std::fabs(request.hatch->height)) {
    warnings.push_back(
        Format(Tr("ハッチングのピッチ {1} が文字高さ {2} より大きいため、ハッチング線はほとんど引かれません。"),
               {cli.pitchText, cli.size.height}));
  }
  if (cli.font.bold && !request.shape.merge && !request.shape.offset && SynthesisesBold(cli.font)) {
    warnings.push_back(BoldSynthesisNotice(cli.font.faceName));
  }
  if (cli.fontGiven) {
    if (const std::optional<std::string> twin = InstalledTwin(cli.font.faceName)) {
      warnings.push_back(
          Format(Tr("フォント「{1}」はこの機械にないので、寸法の同じ「{2}」で描きます。"), {cli.font.faceName, *twin}));
    }
  }
  const bool dxf = request.format.value_or(FormatForPath(cli.output)) == OutputFormat::kDxf;
  if (cli.layer && dxf && !IsAscii(*cli.layer)) {
    warnings.push_back(Format(Tr("画層名「{1}」には ASCII 以外の文字があります。DXF ファイルには {2} で書き込みます。"
                                 "文字コードの宣言のない DXF を読むプログラムでは別の文字に見えることがあります。"),
                              {*cli.layer, AnsiCodePageName()}));
  }
  return warnings;
}

}  // namespace hollowtype
