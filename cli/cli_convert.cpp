#include "cli/cli_convert.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "cli/cli_convert_options.h"
#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/cli_request.h"
#include "cli/cli_substitutions.h"
#include "convert/text_conversion.h"
#include "drawing/drawing_file.h"
#include "files/standard_output.h"
#include "fonts/font_file_family.h"
#include "fonts/installed_faces.h"
#include "hatch/hatch_family.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDrawingFileKind = TrMark("図面ファイル");

// A glyph canvas for each face, watched for the characters it could not give
// itself, as the lettering command watches its one font.
class WatchedCanvases final : public GlyphSources {
 public:
  GlyphSource& For(const CanvasFont& font) override {
    GlyphCanvas& canvas = canvases_.For(font);
    std::unique_ptr<SubstitutionWatch>& watch = watches_[canvas.Font()];
    if (!watch) watch = std::make_unique<SubstitutionWatch>(canvas);
    return *watch;
  }

  FaceLocation FaceOf(const CanvasFont& font) override { return canvases_.FaceOf(font); }

  std::vector<std::string> Warnings() {
    std::vector<std::string> warnings;
    for (auto& [font, watch] : watches_) {
      for (std::string& warning : watch->Warnings()) warnings.push_back(std::move(warning));
    }
    return warnings;
  }

 private:
  GlyphCanvases canvases_;
  // By the font each canvas was opened for.
  std::map<CanvasFont, std::unique_ptr<SubstitutionWatch>> watches_;
};

ConversionOptions ConversionOptionsOf(const ConvertCliOptions& cli) {
  ConversionOptions options;
  for (const std::string& layer : cli.layers) options.limits.layers.push_back(Decoded(layer, "--layer"));
  options.limits.handles = cli.handles;
  ReadOptionValues([&] { options.lettering = ChoicesOf(cli.lettering); });
  options.fallbackFont = FontOf(cli.lettering);
  if (options.fallbackFont) RequireInstalledFace(options.fallbackFont->faceName);
  options.fontFallback = !cli.lettering.noFallback;
  options.blocks = cli.blocks;
  return options;
}

// How many characters of a TEXT's contents the report quotes: an MTEXT may
// hold hundreds of kilobytes, which would bury the report.
constexpr std::size_t kContentsQuoted = 60;

// A drawing's names and contents are shown escaped: they may hold control
// characters, line ends included.
std::string Describe(const TextReference& text) {
  const std::string where = text.handle.empty() ? Format(Tr("{1} 行目"), {std::to_string(text.line)})
                                                : Format(Tr("ハンドル {1}"), {TerminalSafe(text.handle)});
  return Format(Tr("{1} 画層「{2}」「{3}」"),
                {where, TerminalSafe(text.layer), TerminalSafeExcerpt(text.contents, kContentsQuoted)});
}

std::string Describe(const FontUse& font) {
  std::string asked = TerminalSafe(font.asked.faceName);
  if (font.asked.bold) asked += Tr(" 太字");
  if (font.asked.italic) asked += Tr(" 斜体");
  std::string styles;
  for (const std::string& style : font.styles) styles += (styles.empty() ? "" : ", ") + TerminalSafe(style);
  const char* pattern = font.fallback ? Tr("  フォント {1} → {2} ({3})  --font として: 文字スタイル {4}")
                                      : Tr("  フォント {1} → {2} ({3})  文字スタイル {4}");
  return Format(pattern, {asked, font.family, font.file.string(), styles});
}

// The TEXTs whose characters were read in a guessed character set, one a
// line after the warning.
std::string DecodedByGuessWarning(const std::vector<TextReference>& texts) {
  std::string warning =
      Format(Tr("図面が文字コード ($DWGCODEPAGE) を示さないため、次の TEXT・MTEXT・属性 {1} 個の文字を Windows-1252 "
                "(ANSI_1252) と推測して読みました。文字が違っていれば --codepage で図面の"
                "文字コードを指定してください (日本語の図面なら --codepage ANSI_932):"),
             {std::to_string(texts.size())});
  for (const TextReference& text : texts) warning += "\n  " + Describe(text);
  return warning;
}

void PrintReport(std::ostream& out, const ConversionReport& report, WatchedCanvases& glyphs, bool merged) {
  for (const std::string& layer : report.layersWithoutTexts) {
    PrintWarning(kConvertProgram, Format(Tr("画層「{1}」にはモデル空間の TEXT がありません。"), {layer}));
  }
  PrintLine(out, Format(Tr("TEXT {1} 個 (うち位置合わせのある TEXT {2} 個) と MTEXT {3} 個を袋文字に変換しました "
                           "(追加した図形 {4} 個)。"),
                        {std::to_string(report.converted.size() - report.mtextConverted - report.attributesConverted),
                         std::to_string(report.alignedConverted), std::to_string(report.mtextConverted),
                         std::to_string(report.entitiesAdded)}));
  if (report.attributesConverted > 0) {
    PrintLine(out, Format(Tr("属性 (ATTRIB) の値 {1} 個も袋文字にしました。属性は値を残して非表示にしてあります。"),
                          {std::to_string(report.attributesConverted)}));
  }
  if (report.textsLeftInBlocks + report.attributesLeft > 0) {
    PrintLine(out, Format(Tr("ブロック定義の中の TEXT・MTEXT {1} 個と属性 (ATTRIB) の値 {2} 個は変換していません "
                             "(--blocks で変換します)。"),
                          {std::to_string(report.textsLeftInBlocks), std::to_string(report.attributesLeft)}));
  }
  for (const std::string& warning : glyphs.Warnings()) PrintWarning(kConvertProgram, warning);
  if (!report.decodedByGuess.empty()) PrintWarning(kConvertProgram, DecodedByGuessWarning(report.decodedByGuess));
  for (const FontUse& font : report.fonts) {
    PrintLine(out, Describe(font));
    if (!merged && font.asked.bold && SynthesisesBold(font.asked)) {
      PrintWarning(kConvertProgram, BoldSynthesisNotice(font.asked.faceName));
    }
    if (font.substituted) {
      PrintWarning(kConvertProgram, Format(Tr("この機械にはフォント「{1}」がないため、「{2}」で描きました。"),
                                           {TerminalSafe(font.asked.faceName), font.family}));
    }
  }
  if (report.skipped.empty()) return;
  PrintLine(out, Format(Tr("変換しなかった TEXT・MTEXT・属性 {1} 個:"), {std::to_string(report.skipped.size())}));
  for (const SkippedText& skipped : report.skipped) {
    PrintLine(out, "  " + Describe(skipped.text) + ": " + SkipReasonText(skipped));
  }
}

// The fonts that styles name by file are looked for beside the drawing first.
FontFileReader FontFilesOf(const fs::path& drawing) {
  const fs::path folder = drawing.parent_path();
  return FontFilesFoundBy(FontFileOfStyle, folder.empty() ? fs::path(".") : folder);
}

int Convert(const ConvertCliOptions& cli) {
  const ConversionOptions options = ConversionOptionsOf(cli);
  const fs::path path(cli.drawing);
  const bool toStandardOutput = cli.output && *cli.output == "-";
  std::ostream& out = toStandardOutput ? std::cerr : std::cout;

  WatchedCanvases glyphs;
  if (!cli.output) {
    DrawingFile file(path, UserCharset::Overriding(cli.charset));
    const ConvertedDrawing converted = PlanConversion(file.Current(), options, FontFilesOf(path), glyphs);
    const ConversionReport& report = converted.Report();
    if (converted.Changes()) file.SaveLast([&](ByteSink& sink) { converted.WriteTo(sink); });
    PrintReport(out, report, glyphs, options.lettering.shape.merge || options.lettering.shape.offset.has_value());
    PrintLine(out, report.converted.empty() ? Format(Tr("「{1}」は変更していません。"), {path.string()})
                                            : Format(Tr("「{1}」を置き換えました (元の図面は「{2}」)。"),
                                                     {path.string(), file.BackupPath().string()}));
    if (!report.converted.empty() && file.BackupPath() != file.UsualBackupPath()) {
      PrintLine(out, Format(Tr("「{1}」は図面そのものなので、元の図面はその名前でなく「{2}」に残しました。"),
                            {file.UsualBackupPath().string(), file.BackupPath().string()}));
    }
    return kExitDone;
  }

  const Drawing drawing = ReadDrawingFile(path, UserCharset::Overriding(cli.charset));
  const ConvertedDrawing converted = PlanConversion(drawing, options, FontFilesOf(path), glyphs);
  const ConversionReport& report = converted.Report();
  if (toStandardOutput) {
    // Held until the whole drawing is written: a refusal part-way through
    // must not leave a reader with half a drawing.
    HeldStandardOutput standardOutput;
    converted.WriteTo(standardOutput);
    standardOutput.Release();
  } else {
    FileReplacement file(fs::path(*cli.output), kDrawingFileKind);
    converted.WriteTo(file);
    file.Commit();
  }
  PrintReport(out, report, glyphs, options.lettering.shape.merge || options.lettering.shape.offset.has_value());
  if (!toStandardOutput) PrintLine(out, Format(Tr("「{1}」を書き込みました。"), {*cli.output}));
  return kExitDone;
}

}  // namespace

int RunConvertCommand(const std::vector<std::string>& arguments) {
  return ExitStatusOf(kConvertProgram, Tr("  (convert --help で使い方を表示)"), [&] {
    const ConvertCliOptions cli = ParseConvertOptions(arguments);
    if (!cli.help) return Convert(cli);
    std::cout << Utf8ToAnsi(ConvertUsage());
    return kExitDone;
  });
}

}  // namespace hollowtype
