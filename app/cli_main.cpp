// hollowtype-cli: the Create command without a window, for scripts and
// headless machines. It always writes a file it is told (the window's DXFOUT
// mode): DXF, or SVG.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "create/utf16_text.h"
#include "platform/ansi_code_page.h"
#include "platform/executable_path.h"
#include "platform/user_paths.h"

namespace {

using namespace hollowtype;

// The dialogs of a run, answered from the command line.
class CliPort final : public CreatePort {
 public:
  explicit CliPort(std::string outputPath) : outputPath_(std::move(outputPath)) {}
  std::optional<std::filesystem::path> AskSavePath(const std::u16string&) override { return outputPath_; }
  void ShowMessage(const std::u16string& text) override { std::cout << Utf8ToAnsi(Utf16ToUtf8(text)) << '\n'; }
  void SetProgress(int) override {}

 private:
  std::filesystem::path outputPath_;
};

std::vector<std::string> Arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(AnsiToUtf8(argv[i]));
  return arguments;
}

void PrintError(const std::string& message) {
  std::cerr << Utf8ToAnsi("hollowtype-cli: " + message) << '\n';
}

int Run(const CliOptions& options) {
  const CreateRules& rules = options.legacy ? kLegacyRules : kOrdinaryRules;
  CreateRequest request = ParseCreateBoxes(options.boxes, rules);
  request.format = options.format;
  GlyphCanvas canvas(options.font);
  NoDrawingTarget noCad;
  LetteringFiles files;
  CreateEnvironment env{canvas, [] { return DrawingFileLocation(ExecutablePath()); }, noCad, files};
  CliPort port(options.outputPath);
  SessionState session;
  const CreateOutcome outcome = RunCreate(request, rules, env, port, session);
  if (outcome.result != CreateResult::kWritten) {
    PrintError("テキストが空白だけなので、ファイルは作成しませんでした。");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  try {
    options = ParseCliOptions(Arguments(argc, argv));
  } catch (const UsageError& error) {
    PrintError(std::string(error.what()) + "  (--help で使い方を表示)");
    return 2;
  }
  if (options.help) {
    std::cout << Utf8ToAnsi(CliUsage());
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    // Every failure of a run ends here with its own message, as the window's
    // error box shows it; nothing has been written.
    PrintError(error.what());
    return 1;
  }
}
