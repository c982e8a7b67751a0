// hollowtype-cli: the Create command without a window, for scripts and
// headless machines. It always writes the file it is told (the window's DXFOUT
// mode): DXF or SVG, to a file or to standard output.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_cad.h"
#include "cli/cli_convert.h"
#include "cli/cli_fonts.h"
#include "cli/cli_grammar.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/cli_program.h"
#include "cli/cli_request.h"
#include "cli/cli_substitutions.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "files/standard_output.h"
#include "files/terminal_progress.h"
#include "files/user_paths.h"
#include "text/ansi_code_page.h"
#include "text/messages.h"

namespace {

using namespace hollowtype;

// The save dialog answers the output path; the window's messages are not
// shown (the command line prints its own line when the file is written). A
// long run shows the characters set on a terminal.
class CliPort final : public CreatePort {
 public:
  explicit CliPort(std::filesystem::path output) : output_(std::move(output)), progress_(Tr("文字")) {}
  std::optional<std::filesystem::path> AskSavePath(const std::u16string&) override { return output_; }
  void ShowMessage(const std::u16string&) override {}
  void SetProgress(int) override {}
  void SetCharactersSet(std::size_t set, std::size_t total) override { progress_.Update(set, total); }
  void FinishProgress() { progress_.Finish(); }

 private:
  std::filesystem::path output_;
  TerminalProgress progress_;
};

// The bytes for standard output and the writer that streams into them.
struct HeldLetteringStream {
  HeldLetteringStream(OutputFormat format, double pngDotsPerInch)
      : stream(OpenLetteringStream(held, format, pngDotsPerInch)) {}
  HeldStandardOutput held;
  std::unique_ptr<LetteringOutput> stream;
};

// Lettering for standard output, held back until the run commits it: a run
// that fails or draws nothing writes nothing there.
class HeldStandardOutputLettering final : private HeldLetteringStream, public ForwardedOutput {
 public:
  HeldStandardOutputLettering(OutputFormat format, double pngDotsPerInch)
      : HeldLetteringStream(format, pngDotsPerInch), ForwardedOutput(*stream) {}
  void Commit() override {
    stream->Commit();
    held.Release();
  }
};

// Files as the run asks for them; "-" is standard output.
class CliOutputs final : public LetteringOutputs {
 public:
  explicit CliOutputs(double pngDotsPerInch) : pngDotsPerInch_(pngDotsPerInch), files_(pngDotsPerInch) {}
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override {
    if (path == "-") {
      return std::make_unique<HeldStandardOutputLettering>(format, pngDotsPerInch_);
    }
    return files_.Open(path, format);
  }

 private:
  double pngDotsPerInch_;
  LetteringFiles files_;
};

int Letter(const CliOptions& options) {
  const CliRequest cli = DecodeCliOptions(options);
  const CreateRequest request = CliCreateRequest(cli);
  for (const std::string& warning : CliWarnings(cli, request)) PrintWarning(kCliProgram, warning);
  GlyphCanvas canvas(cli.font);
  SubstitutionWatch glyphs(canvas);
  NoDrawingTarget noCad;
  CliOutputs outputs(cli.dotsPerInch);
  CreateEnvironment env{glyphs, [] { return DrawingFileLocation(CliProgramPath()); }, noCad, outputs};
  CliPort port(cli.output);
  SessionState session;
  const CreateOutcome outcome = RunCreate(request, *cli.rules, env, port, session);
  port.FinishProgress();
  for (const std::string& warning : glyphs.Warnings()) PrintWarning(kCliProgram, warning);
  if (outcome.result != CreateResult::kWritten) {
    PrintError(kCliProgram, NothingDrawnMessage());
    return kExitRunFailed;
  }
  if (cli.output != "-") PrintLine(std::cout, Format(Tr("「{1}」を書き込みました。"), {outcome.path.string()}));
  return kExitDone;
}

int Act(const CliOptions& options, const std::vector<std::string>& arguments) {
  switch (options.action) {
    case CliOptions::Action::kHelp: std::cout << Utf8ToAnsi(CliUsage()); return kExitDone;
    case CliOptions::Action::kVersion: PrintLine(std::cout, CliVersion()); return kExitDone;
    case CliOptions::Action::kListFonts:
      for (const std::string& line : FontListLines()) PrintLine(std::cout, line);
      return kExitDone;
    case CliOptions::Action::kCadConvert: return RunCadCommand(options, arguments);
    case CliOptions::Action::kLetter: break;
  }
  if (options.cad) return RunCadCommand(options, arguments);
  return Letter(options);
}

}  // namespace

int main(int argc, char** argv) {
  UseUserMessageLanguage(CliProgramPath().parent_path());
  // The arguments are taken as the bytes given: the output path is used as it
  // stands, and texts are decoded from the locale's character set later.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments[0] == "convert") {
    return RunConvertCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
  return ExitStatusOf(kCliProgram, Tr("  (--help で使い方を表示)"),
                      [&] { return Act(ParseCliOptions(arguments), arguments); });
}
