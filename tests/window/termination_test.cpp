// The program `hollowtype` ended by a termination signal while its preview
// computes: it closes as the user closes it (the settings written) and ends
// at once, not when the preview is done.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "cadhost/host_process.h"
#include "tools/scratch_folder.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

// Values whose preview takes seconds: offsetting a long line of large
// letters cut within a ten-thousandth (about 4 s here, far longer under the
// sanitizers).
constexpr char kExpensivePreviewSettings[] =
    "[Holtex]\r\nPreview=1\r\nText=Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8"
    "Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8Hollow@Lettering&8"
    "Hollow@Lettering&8Hollow@Lettering&8\r\nTextH=1000\r\nTolerance=0.0001\r\nOffset=1\r\n";

// Whether the process catches `signal` (its handler is installed).
bool Catches(pid_t process, int signal) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  }
  return false;
}

struct SignalCase {
  int signal;
  const char* name;
};

void PrintTo(const SignalCase& signal, std::ostream* out) { *out << signal.name; }

class TerminationTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(TerminationTest, EndsAtOnceWhileThePreviewComputes) {
  const ScratchFolder scratch;
  // A copy of its own, so that the settings file is the one beside it.
  const fs::path program = scratch.Path() / "hollowtype";
  fs::copy_file(HOLLOWTYPE_WINDOW, program);
  WriteFileBytes(scratch.Path() / "hollowtype.ini", kExpensivePreviewSettings);

  ChildProcess window(program.string(), {"-platform", "offscreen"}, scratch.Path());
  // The window catches the signals once it is made; its event loop then
  // starts the preview.
  ASSERT_TRUE(WaitFor([&] { return Catches(window.Id(), SIGTERM); }, std::chrono::seconds(60))) << window.Errors();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(window.Running()) << window.Errors();

  window.Signal(GetParam().signal);
  EXPECT_TRUE(WaitFor([&] { return !window.Running(); }, std::chrono::seconds(20)))
      << "still running 20 s after " << GetParam().name;
  EXPECT_EQ(window.Status(), 0) << window.Errors();
  // Closed as the user closes it: every value written back.
  const std::string settings = ReadFileBytes(scratch.Path() / "hollowtype.ini");
  EXPECT_NE(settings.find("\r\nTolerance=0.0001\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\r\nKerning=0\r\n"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest,
                         ::testing::Values(SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"},
                                           SignalCase{SIGHUP, "SIGHUP"}),
                         [](const ::testing::TestParamInfo<SignalCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace hollowtype::test
