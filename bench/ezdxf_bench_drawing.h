#pragma once

// The drawings of the benchmarks that ezdxf makes (make_bench_drawing.py),
// each made once per machine in the temporary folder.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hollowtype {

// The drawing of `count` entities of make_bench_drawing.py: TEXT, LINE and
// POLYLINE a third each, or, with `textsOnly`, `count` TEXTs. An empty path
// when ezdxf could not make it.
inline std::filesystem::path EzdxfBenchDrawing(int count, bool textsOnly = false) {
  namespace fs = std::filesystem;
  const std::string name = "hollowtype-bench-" + std::string(textsOnly ? "texts-" : "drawing-") + std::to_string(count);
  const fs::path path = fs::temp_directory_path() / (name + ".dxf");
  if (!fs::exists(path)) {
    const fs::path partial = path.string() + ".part" + std::to_string(::getpid());
    const std::string command = std::string(HOLLOWTYPE_PYTHON3) + " " + HOLLOWTYPE_SOURCE_DIR +
                                "/bench/make_bench_drawing.py " + partial.string() + " " + std::to_string(count) +
                                (textsOnly ? " texts" : "");
    if (std::system(command.c_str()) != 0) return {};
    fs::rename(partial, path);
  }
  return path;
}

}  // namespace hollowtype
