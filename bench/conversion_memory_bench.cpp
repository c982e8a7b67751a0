// The memory of `convert`: hollowtype-cli converts an ezdxf drawing of
// 100,000 TEXTs (make_bench_drawing.py, about 13 MB) in a child process, and
// the counters give the child's peak resident memory, the drawing's size and
// how far the peak lies above it. The drawing in memory, its index and the
// plan of its TEXTs should keep that within 64 MB. Outlines at one division
// per curve, so that a run takes seconds, not minutes: the lettering is
// made and written as it goes and adds next to nothing to the peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ezdxf_bench_drawing.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// Runs the command line with `arguments`, its output on /dev/null; returns
// its peak resident memory in kilobytes, or -1 when it did not end with 0.
long PeakOfRun(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout)) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void BM_ConvertPeakMemory(benchmark::State& state) {
  const fs::path drawing = EzdxfBenchDrawing(static_cast<int>(state.range(0)), true);
  if (drawing.empty()) return state.SkipWithError("ezdxf could not make the drawing");
  const fs::path output =
      fs::temp_directory_path() / ("hollowtype-bench-converted-" + std::to_string(::getpid()) + ".dxf");
  long peak = 0;
  for (auto _ : state) {
    peak = PeakOfRun({HOLLOWTYPE_CLI, "convert", drawing.string(), "-o", output.string(), "--font", "Liberation Sans",
                      "--divisions", "1"});
    fs::remove(output);
    if (peak < 0) return state.SkipWithError("hollowtype-cli convert failed");
  }
  const double input = static_cast<double>(fs::file_size(drawing)) / (1024.0 * 1024.0);
  const double peakMB = static_cast<double>(peak) / 1024.0;
  state.counters["input_MB"] = input;
  state.counters["peak_rss_MB"] = peakMB;
  state.counters["over_input_MB"] = peakMB - input;
}
BENCHMARK(BM_ConvertPeakMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
