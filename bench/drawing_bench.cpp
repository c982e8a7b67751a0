// The drawing library on drawings of 10,000 and 100,000 entities made by
// ezdxf (make_bench_drawing.py): open, one edit, save, as the drawing host
// does for every command. ezdxf_drawing_bench.py times ezdxf on the same file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "drawing/drawing_edits.h"
#include "drawing/drawing_file.h"
#include "drawing/drawing_objects.h"
#include "ezdxf_bench_drawing.h"
#include "files/file_replacement.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// A lettering file to insert: one closed square.
InsertableDrawing Lettering() {
  InsertablePolyline square;
  square.look.layer = "LETTERING";
  // Bit 1 of a DXF polyline's flags closes it, so the four vertices below give four sides without
  // repeating the first.
  square.flags = 1;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}}) {
    InsertableVertex vertex;
    vertex.at = {x, y, 0};
    square.vertices.push_back(vertex);
  }
  return {{}, {square}, {}};
}

// Each pass reads the drawing afresh, so edits never pile up from one pass to the next, and
// reading, editing and writing are all timed. The result goes to a path of its own because the
// source drawing is kept and shared between benchmarks.
void OpenEditSave(benchmark::State& state, bool insert) {
  const fs::path drawing = EzdxfBenchDrawing(static_cast<int>(state.range(0)));
  if (drawing.empty()) return state.SkipWithError("ezdxf could not make the drawing");
  const fs::path output = fs::temp_directory_path() / ("hollowtype-bench-out-" + std::to_string(::getpid()) + ".dxf");
  const InsertableDrawing lettering = Lettering();
  for (auto _ : state) {
    Drawing d = ReadDrawingFile(drawing);
    if (insert) {
      InsertExploded(d, lettering, {{100, 200, 0}, 1, 30});
    } else {
      const EntityTable entities(d);
      // Takes the entry halfway through the table: with 10,000 entries, index 5,000. The table
      // must not be empty. Building it is part of the timed edit.
      DeleteEntity(d, entities.Entries()[entities.Entries().size() / 2].id);
    }
    FileReplacement file(output, "図面ファイル");
    d.WriteTo(file);
    file.Commit();
  }
  fs::remove(output);
  // The size of the source drawing, not of the output, which is already removed here.
  state.counters["bytes"] = static_cast<double>(fs::file_size(drawing));
}

void BM_OpenDeleteSave(benchmark::State& state) { OpenEditSave(state, false); }
void BM_OpenInsertSave(benchmark::State& state) { OpenEditSave(state, true); }

// Times the read alone, with no edit and no write, as a baseline for the two benchmarks above.
void BM_OpenSaveUnedited(benchmark::State& state) {
  const fs::path drawing = EzdxfBenchDrawing(static_cast<int>(state.range(0)));
  if (drawing.empty()) return state.SkipWithError("ezdxf could not make the drawing");
  for (auto _ : state) benchmark::DoNotOptimize(ReadDrawingFile(drawing).Bytes());
}

BENCHMARK(BM_OpenDeleteSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInsertSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSaveUnedited)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
