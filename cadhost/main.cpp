// hollowtype-cadhost: a running CAD program for Hollowtype on Linux. It opens
// one drawing and answers the automation interface on the session bus under
// the bus name of its class.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

#include "automation/automation_registry.h"
#include "automation/automation_server.h"
#include "cadhost/drawing_host.h"
#include "cadhost/host_options.h"
#include "cadhost/line_answers.h"
#include "files/executable_path.h"
#include "text/messages.h"
#include "text/program_error.h"
#include "text/system_errors.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop; the server then gives up the bus
// name. The drawing needs no saving: every completed change is saved.
void QuitOnSignals(QCoreApplication& application, std::unique_ptr<QSocketNotifier>& notifier) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, &application, [&application] {
    char byte;
    [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
    application.quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void PrintLine(const std::string& line) { std::printf("%s\n", line.c_str()); }

int Register(const HostOptions& options) {
  if (options.action == HostOptions::Action::Register) {
    PrintLine(Format(Tr("登録しました: {1}"), {WriteUserRegistration(DefaultRegistration(options.progId)).string()}));
  } else {
    PrintLine(Format(Tr("登録を消しました: {1}"), {RemoveUserRegistration(options.progId).string()}));
  }
  return 0;
}

int Serve(int argc, char** argv, const HostOptions& options) {
  QCoreApplication application(argc, argv);
  const ClassRegistration registration = FindClassRegistration(options.progId);
  int answersFd = STDIN_FILENO;
  if (!options.answers.empty()) {
    answersFd = ::open(options.answers.c_str(), O_RDONLY | O_CLOEXEC);
    if (answersFd < 0) {
      throw ProgramError(ErrorKind::kIo, Format(Tr("応答ファイル「{1}」を開けません: {2}"),
                                                {options.answers.string(), SystemErrorText(errno)}));
    }
  }
  LineAnswers answers(answersFd, !options.answers.empty() || !::isatty(answersFd));
  DrawingHost host(options.drawing, answers, options.charset);
  std::unique_ptr<QSocketNotifier> signalNotifier;
  QuitOnSignals(application, signalNotifier);
  {
    AutomationServer server(host, registration);
    PrintLine(Format(Tr("図面「{1}」を開きました ({2})。{3} としてバス名 {4} で待っています。"),
                     {options.drawing.string(), host.Current().Version(), registration.progId, registration.busName}));
    std::fflush(stdout);
    application.exec();
  }
  PrintLine(Tr("終了しました。"));
  return 0;
}

// One line on standard error, "hollowtype-cadhost: <message>", and the exit
// status by the error's kind: a usage error is followed by the way to the
// help, as the other programs answer, and exits with 2; any other with 1.
int Reported(const ProgramError& error) {
  if (error.Kind() == ErrorKind::kUsage) {
    std::fprintf(stderr, "hollowtype-cadhost: %s%s\n", error.what(), Tr("  (--help で使い方を表示)"));
    return 2;
  }
  std::fprintf(stderr, "hollowtype-cadhost: %s\n", TerminalSafeLines(error.what()).c_str());
  return 1;
}

}  // namespace
}  // namespace hollowtype

int main(int argc, char** argv) {
  using namespace hollowtype;
  UseUserMessageLanguage(ExecutablePath().parent_path());
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    const HostOptions options = ParseHostOptions(arguments);
    if (options.action == HostOptions::Action::Help) {
      std::fputs(HostUsage().c_str(), stdout);
      return 0;
    }
    if (options.action == HostOptions::Action::Version) {
      PrintLine(HostVersion());
      return 0;
    }
    if (options.action != HostOptions::Action::Serve) return Register(options);
    return Serve(argc, argv, options);
  } catch (const ProgramError& error) {
    return Reported(error);
  } catch (const std::exception& error) {
    return Reported(InternalError(error));
  }
}
