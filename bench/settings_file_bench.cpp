// Loading and saving the window's settings in a 20 MB settings file (other
// programs' sections before and after ours), as at start and at exit.
//
//   hollowtype-settings-bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_file.h"

namespace hollowtype {
namespace {

constexpr std::size_t kFileSize = 20u << 20;

// A settings file of about kFileSize bytes: half of it before our section,
// half after, in lines of about 40 bytes.
std::filesystem::path LargeSettingsFile() {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hollowtype-settings-bench-" + std::to_string(::getpid()) + ".ini");
  std::string bytes;
  bytes.reserve(kFileSize + 4096);
  const auto other = [&](const char* name) {
    bytes += std::string("[") + name + "]\r\n";
    for (int i = 0; bytes.size() < kFileSize / 2 * (name[0] == 'A' ? 1 : 2); ++i) {
      bytes += "Entry" + std::to_string(i) + "=some value of another program\r\n";
    }
  };
  other("Another");
  bytes += "[Holtex]\r\nTextH=12.5\r\nText=袋文字\r\nFont=IPAPGothic\r\n";
  other("Zzz");
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

void BM_LoadSettings(benchmark::State& state) {
  const std::filesystem::path file = LargeSettingsFile();
  for (auto _ : state) benchmark::DoNotOptimize(LoadWindowSettings(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State& state) {
  const std::filesystem::path file = LargeSettingsFile();
  WindowSettings settings;
  for (auto _ : state) {
    settings.text = settings.text == "A" ? "B" : "A";
    SaveWindowSettings(settings, file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
