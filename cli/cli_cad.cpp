// hollowtype-cli with the running CAD program: --cad and --cad-convert, the
// window's drawing mode and convert button without a window.

#include "cli/cli_cad.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "automation/automation_protocol.h"
#include "cad/bus_automation.h"
#include "cad/drawing_insertion.h"
#include "cad/text_conversion.h"
#include "cli/cli_output.h"
#include "cli/cli_program.h"
#include "cli/cli_request.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "desktop/x11_desktop_windows.h"
#include "files/file_name_claim.h"
#include "files/user_paths.h"
#include "fonts/installed_faces.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

// What a Create run with the CAD program came to.
struct CadRun {
  CreateOutcome create;
  InsertionResult insertion = InsertionResult::kNotAsked;
  CanvasFont font;     // the font asked for
  std::string family;  // the family of the face drawn with
  std::filesystem::path file;
};

// The window as the command line stands in for it: the save dialog answers
// -o FILE, the message boxes go to standard error, the window is never
// minimized; the conversion's choices are the options', its font --font's.
class CliCadWindow final : public CreatePort, public ConvertPort {
 public:
  CliCadWindow(CliRequest request, LetteringChoices choices, CadConnection& cad, ConvertRequest& convert)
      : request_(std::move(request)), choices_(choices), cad_(cad), convert_(convert) {}

  // --cad: the Create command on the options, in drawing mode.
  void LetterIntoDrawing() {
    request_.dxfMode = false;
    const CreateRequest request = CliCreateRequest(request_);
    for (const std::string& warning : CliWarnings(request_, request)) PrintWarning(kCliProgram, warning);
    Run(request);
  }

  // --cad-convert: drawing mode unless a file is given.
  void RunCreateCommand(const CreateRequest& lettering) override {
    CreateRequest request = lettering;
    request.dxfMode = !request_.output.empty();
    request.format = request_.format;
    Run(request);
  }
  LetteringChoices Choices() override { return choices_; }
  const CadRun& Result() const { return run_; }

  // CreatePort: the save dialog answers the file given; the run's own
  // message is not shown (the command line prints its own line).
  std::optional<std::filesystem::path> AskSavePath(const std::u16string&) override { return request_.output; }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}

  void MinimizeMainWindow() override {}
  void RestoreMainWindow() override {}
  void ShowCadMessage(const std::string& text) override { PrintError(kCliProgram, text); }

  // The question for a TEXT whose style has no TrueType font: --font answers
  // Yes with its face; without it the conversion is refused.
  bool AskYesNo(const std::string&) override {
    if (!request_.fontGiven) {
      PrintError(kCliProgram, Tr("選択した TEXT のスタイルには TrueType フォントがありません (SHX フォントなど)。"
                                 "TrueType のフォントで変換するには --font FACE を指定してください。"));
    }
    return request_.fontGiven;
  }
  void SetConvertFields(const ConvertFields&) override {}
  void SetLetteringFont(const std::string& typeface, bool bold, bool italic) override {
    request_.font = {typeface, bold, italic, request_.font.fallback};
  }

 private:
  void Run(const CreateRequest& request) {
    GlyphCanvas canvas(request_.font);
    X11DesktopWindows desktop;
    CadDrawingTarget target({cad_, *this, convert_, desktop, {}});
    LetteringFiles files(request_.dotsPerInch);
    // Held until the file has been inserted: another run meanwhile writes a
    // file of its own.
    FileNameClaim drawingModeFile;
    CreateEnvironment env{canvas, [&] { return drawingModeFile.Claim(DrawingFileLocation(CliProgramPath())); }, target,
                          files};
    SessionState session;
    run_.create = RunCreate(request, *request_.rules, env, *this, session);
    run_.insertion = target.Result();
    run_.font = request_.font;
    if (run_.create.result == CreateResult::kWritten) {
      run_.family = canvas.ResolvedFamily();
      run_.file = canvas.ResolvedFile();
    }
  }

  CliRequest request_;
  LetteringChoices choices_;
  CadConnection& cad_;
  ConvertRequest& convert_;
  CadRun run_;
};

// The face a TEXT was lettered in: its style's font is the drawing's, so the
// face this machine found for it is worth a line, and a warning when it is
// another family.
void ReportFace(const CadRun& run) {
  PrintLine(std::cout, Format(Tr("フォント {1} → {2} ({3})"), {run.font.faceName, run.family, run.file.string()}));
  if (!FaceNamesFamily(run.font.faceName, run.family)) {
    PrintWarning(kCliProgram, Format(Tr("この機械にはフォント「{1}」がないため、「{2}」で描きました。"),
                                     {run.font.faceName, run.family}));
  }
}

// The exit status of a finished run, with its line.
int Report(const CadRun& run, bool converting) {
  if (run.create.result != CreateResult::kWritten) {
    if (converting) {
      PrintError(kCliProgram, Tr("選択した TEXT は空なので変換しませんでした。"));
      return kNothingConverted;
    }
    PrintError(kCliProgram, NothingDrawnMessage());
    return 1;
  }
  const std::string path = run.create.path.string();
  if (converting) ReportFace(run);
  switch (run.insertion) {
    case InsertionResult::kNotAsked: PrintLine(std::cout, Format(Tr("「{1}」を書き込みました。"), {path})); return 0;
    case InsertionResult::kNotRunning:
      PrintLine(std::cout, Format(Tr("「{1}」を書き込みました。"), {path}));
      PrintError(kCliProgram, Tr("CAD プログラムが起動していないので、図面には挿入しませんでした。"));
      return kNoCadProgram;
    case InsertionResult::kInserted:
      PrintLine(std::cout, converting ? std::string(Tr("TEXT を袋文字に置き換えました。"))
                                      : Format(Tr("「{1}」を CAD プログラムの図面に挿入しました。"), {path}));
      return 0;
    case InsertionResult::kFileMissing:
    case InsertionResult::kPurgeFailed: break;  // the message is out already
  }
  return 1;
}

}  // namespace

int LetterIntoCad(const CliOptions& options) {
  BusCadConnection cad(CadProgId());
  ConvertRequest noConversion;
  CliCadWindow window(DecodeCliOptions(options), {}, cad, noConversion);
  window.LetterIntoDrawing();
  return Report(window.Result(), false);
}

int ConvertCadText(const CliOptions& options) {
  // The choices are checked before anything is asked of the CAD program.
  const LetteringChoices choices = ChoicesOf(options.lettering);
  BusCadConnection cad(CadProgId());
  ConvertRequest conversion;
  CliCadWindow window(DecodeCliOptions(options), choices, cad, conversion);
  const ConversionOutcome outcome = ConvertPickedText(cad, window, conversion);
  switch (outcome.result) {
    case ConversionResult::kNotRunning:
      PrintError(kCliProgram, Tr("CAD プログラムが起動していません。"));
      return kNoCadProgram;
    case ConversionResult::kNotPicked:
      // A cancelled pick ends quietly in the window; here it says why. A CAD
      // program that went away meanwhile is a failure.
      if (outcome.pickError->Name() != automation::kCancelledError) throw *outcome.pickError;
      PrintError(kCliProgram,
                 Format(Tr("TEXT が選択されなかったので変換しませんでした。({1})"), {outcome.pickError->what()}));
      return kNothingConverted;
    case ConversionResult::kNotAText:
      PrintError(kCliProgram, Format(Tr("選択した図形は TEXT ではないので変換しませんでした ({1})。"),
                                     {TerminalSafe(outcome.objectName)}));
      return kNothingConverted;
    case ConversionResult::kUnusableText: return kNothingConverted;  // the message is out already
    case ConversionResult::kShxDeclined: return 1;
    case ConversionResult::kCreateRun: break;
  }
  return Report(window.Result(), true);
}

// The run ends the program itself, its output flushed: Qt's D-Bus thread may
// still be taking a late message from the bus (the owner change of a CAD
// program that went away, say) while the program's statics are torn down, and
// Qt then prints type errors on standard error after our last line.
int RunCadCommand(const CliOptions& options, const std::vector<std::string>&) {
  const int status = ExitStatusOf(kCliProgram, Tr("  (--help で使い方を表示)"), [&] {
    return options.action == CliOptions::Action::kCadConvert ? ConvertCadText(options) : LetterIntoCad(options);
  });
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace hollowtype
