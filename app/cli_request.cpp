/*
 * Carries a parsed command line to a CreateRequest. DecodeCliOptions turns the raw bytes into box
 * texts, font, layer and output; CliCreateRequest then reads the numbers in those texts under the
 * chosen rules and refuses zero sizes. CliWarnings looks at both results for input that is allowed
 * but likely to disappoint. Errors are thrown, while warnings are returned as texts for the caller
 * to show.
 */
#include "app/cli_request.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>

#include "app/cli_grammar.h"
#include "create/lettering_output.h"
#include "create/utf16_text.h"
#include "platform/ansi_code_page.h"
#include "platform/font_lookup.h"
#include "platform/messages.h"

namespace hollowtype {
namespace {

// Stream buffer iterators copy the bytes unformatted, so blanks and line breaks are kept.
std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), {}}; }

// The text of a file (or standard input) in UTF-8, without the line break
// that ends it. The lettering is one line: a line break inside is refused.
std::string ReadTextFile(const std::string& name) {
  std::string bytes;
  if (name == "-") {
    bytes = ReadAll(std::cin);
  } else {
    // Binary mode leaves the bytes alone, so the offset reported below fits the file.
    std::ifstream file(name, std::ios::binary);
    if (!file) throw UsageError(Format(Tr("テキストのファイル「{1}」を読めません。"), {name}));
    bytes = ReadAll(file);
  }
  // An offset below the size marks the first unreadable byte; otherwise the whole text is valid.
  const std::size_t invalid = InvalidUtf8Offset(bytes);
  if (invalid < bytes.size()) {
    throw TextEncodingError(Format(Tr("テキストのファイルの {1} バイト目 (0 から数えて) 以降が UTF-8 として読めません。"),
                                   {std::to_string(invalid)}));
  }
  // Removes one line end, "\n" before "\r": "ABC\r\n" becomes "ABC". In the opposite order the
  // "\r" would remain and the text would be refused. "ABC\n\n" keeps one "\n" and is refused as
  // more than one line.
  if (bytes.ends_with('\n')) bytes.pop_back();
  if (bytes.ends_with('\r')) bytes.pop_back();
  if (bytes.find_first_of("\r\n") != std::string::npos) {
    throw UsageError(Tr("テキストのファイルには 1 行だけ書いてください。"));
  }
  return bytes;
}

// An option that was not given leaves the box with the default it already has.
void SetBox(std::u16string& box, const std::optional<std::string>& option, std::string_view name) {
  if (option) box = Utf8ToUtf16(Decoded(*option, name));
}

}  // namespace

// Looks the face up just to learn whether bold would be made by thickening. A lookup that fails
// counts as no, so a warning does not replace the real error.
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
  // A file takes precedence over the argument. Neither is given for --cad-convert, and the text is
  // then empty.
  const std::string text = options.textFile ? ReadTextFile(*options.textFile)
                           : options.text   ? Decoded(*options.text, "TEXT")
                                            : std::string();
  cli.boxes.text = Utf8ToUtf16(text);
  cli.boxes.dxfMode = true;
  SetBox(cli.boxes.heightText, options.height, "--height");
  SetBox(cli.boxes.widthFactorText, options.widthFactor, "--width-factor");
  SetBox(cli.boxes.obliqueText, options.oblique, "--oblique");
  SetBox(cli.boxes.divisionsText, options.divisions, "--divisions");
  SetBox(cli.boxes.pitchText, options.pitch, "--pitch");
  SetBox(cli.boxes.hatchAngleText, options.hatchAngle, "--hatch-angle");
  SetBox(cli.boxes.toleranceText, options.tolerance, "--tolerance");
  SetBox(cli.boxes.offsetText, options.offset, "--offset");
  cli.boxes.crossHatch = options.crossHatch;
  cli.boxes.arcs = options.arcs;
  cli.boxes.merge = options.merge;
  cli.boxes.hatch = options.hatch;
  cli.boxes.noOutline = options.noOutline;
  if (options.font) cli.font.faceName = Decoded(*options.font, "--font");
  cli.font.bold = options.bold;
  cli.font.italic = options.italic;
  cli.font.fallback = !options.noFallback;
  if (options.layer) cli.layer = Decoded(*options.layer, "--layer");
  if (options.shxFont) cli.shxFont = Decoded(*options.shxFont, "--shx-font");
  // Built from the bytes as given, without Decoded, so a file name need not be valid text.
  cli.output = std::filesystem::path(options.outputPath);
  cli.format = options.format;
  // Points to one of two shared rule sets, so CliRequest does not own it.
  cli.rules = options.legacy ? &kLegacyRules : &kOrdinaryRules;
  return cli;
}

CreateRequest CliCreateRequest(const CliRequest& cli) {
  CreateRequest request = ParseCreateBoxes(cli.boxes, *cli.rules);
  // Tests for zero only: a negative height or width is allowed and mirrors the letters. An unset
  // value passes too.
  if (request.height && *request.height == 0) {
    throw OutOfRangeError(Tr("文字高さに 0 は指定できません。文字が線につぶれてしまいます。"));
  }
  if (request.widthFactor && *request.widthFactor == 0) {
    throw OutOfRangeError(Tr("横幅係数に 0 は指定できません。文字が線につぶれてしまいます。"));
  }
  request.format = cli.format;
  request.layer = cli.layer;
  // The largest possible value, so the length of the text is in effect not limited.
  request.codeUnitLimit = std::numeric_limits<std::size_t>::max();
  return request;
}

std::vector<std::string> CliWarnings(const CliRequest& cli, const CreateRequest& request) {
  std::vector<std::string> warnings;
  // Compares the size without the sign, so -95 warns like 95, and exactly 90 warns as well.
  if (std::fabs(request.obliqueDegrees) >= 90) {
    warnings.push_back(Format(Tr("傾斜角度 {1}° は ±90° 以上です。文字の座標が極端に大きくなります。"),
                              {Utf16ToUtf8(cli.boxes.obliqueText)}));
  }
  // Signs are ignored here too: pitch 300 with height 200 warns, equal values do not.
  if (request.hatch && std::fabs(request.hatch->pitch) > std::fabs(request.hatch->height)) {
    warnings.push_back(Format(Tr("ハッチングのピッチ {1} が文字高さ {2} より大きいため、ハッチング線はほとんど引かれません。"),
                              {Utf16ToUtf8(cli.boxes.pitchText), Utf16ToUtf8(cli.boxes.heightText)}));
  }
  // The font lookup stands last, so it is skipped when bold is off or when --merge or --offset
  // joins the contours anyway.
  if (cli.font.bold && !request.shape.merge && !request.shape.offset && SynthesisesBold(cli.font)) {
    warnings.push_back(BoldSynthesisNotice(cli.font.faceName));
  }
  // A format given explicitly wins over the one derived from the file name.
  const bool dxf = request.format.value_or(FormatForPath(cli.output)) == OutputFormat::kDxf;
  if (cli.layer && dxf && !IsAscii(*cli.layer)) {
    warnings.push_back(Format(Tr("画層名「{1}」には ASCII 以外の文字があります。DXF ファイルには {2} で書き込みます。"
                                 "文字コードの宣言のない DXF を読むプログラムでは別の文字に見えることがあります。"),
                              {*cli.layer, AnsiCodePageName()}));
  }
  return warnings;
}

}  // namespace hollowtype
