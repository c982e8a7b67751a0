// The outline for a cutter against the fixed curve divisions: the time of a
// whole Create run (IPAexMincho, DXF written to a file) and the vertices it
// writes, with a tolerance, with arcs, merged, offset, and a sign 10 m high.
// The counter "vertices" is the number of POLYLINE vertices of the file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "answering_port.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "fonts/glyph_canvas.h"

namespace hollowtype {
namespace {

// A line of kanji as a shop sign has it.
const std::u16string kCjkLine = u"袋文字の看板東京都港区非常口営業中駐車場禁煙";

// The 255-character line of mixed Japanese and Latin text of the Create benchmark.
std::u16string MixedLine() {
  const std::u16string piece = u"袋文字 Hollow Type かな漢字交じり文 DXF R12 図面の文字 ABC xyz 東京 2026 ";
  std::u16string text;
  while (text.size() < 255) text += piece;
  text.resize(255);
  return text;
}

// The vertices of the lettering of `request`, counted as they are handed on.
class VertexCount final : public LetteringOutputs {
 public:
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path&, OutputFormat) override {
    return std::make_unique<Counter>(vertices);
  }
  std::size_t vertices = 0;

 private:
  class Counter final : public LetteringOutput {
   public:
    explicit Counter(std::size_t& vertices) : vertices_(vertices) {}
    void BeginDrawing(std::string_view) override {}
    void Contour(std::string_view, std::span<const DrawingPoint> points) override { vertices_ += points.size(); }
    void ArcContour(std::string_view, std::span<const ArcVertex> vertices) override { vertices_ += vertices.size(); }
    void HatchPieces(std::string_view, std::span<const HatchPiece>) override {}
    void EndDrawing() override {}
    void Commit() override {}

   private:
    std::size_t& vertices_;
  };
};

class Runs {
 public:
  Runs() : canvas_(CanvasFont{"IPAexMincho"}) {}

  std::size_t Vertices(const CreateRequest& request) {
    VertexCount count;
    Run(request, count, "/dev/null");
    return count.vertices;
  }
  void Run(const CreateRequest& request, LetteringOutputs& outputs, const std::filesystem::path& path) {
    NoDrawingTarget noCad;
    CreateEnvironment env{canvas_, [] { return std::filesystem::path("/tmp/hollowtype-bench.dxf"); }, noCad, outputs};
    AnsweringPort port(path);
    SessionState session;
    RunCreate(request, kOrdinaryRules, env, port, session);
  }
  void Repeat(benchmark::State& state, const CreateRequest& request) {
    LetteringFiles files;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "hollowtype-cutting-bench.dxf";
    for (auto _ : state) Run(request, files, path);
    state.counters["vertices"] = static_cast<double>(Vertices(request));
  }

 private:
  GlyphCanvas canvas_;
};

Runs& SharedRuns() {
  static Runs runs;
  return runs;
}

CreateRequest Request(const std::u16string& text, double height) {
  CreateRequest request;
  request.dxfMode = true;
  request.text = text;
  request.height = height;
  return request;
}

// The fixed divisions, 5 (the window's default) or the number that gives
// about as many vertices as --tolerance 0.01 (argument 0).
void BM_Divisions(benchmark::State& state) {
  CreateRequest request = Request(kCjkLine, static_cast<double>(state.range(0)));
  if (state.range(1) > 0) {
    request.divisions = static_cast<std::int32_t>(state.range(1));
  } else {
    CreateRequest tolerance = request;
    tolerance.shape.tolerance = 0.01;
    const long target = static_cast<long>(SharedRuns().Vertices(tolerance));
    long nearest = -1;
    for (std::int32_t divisions = 1; divisions <= 100; ++divisions) {
      CreateRequest trial = request;
      trial.divisions = divisions;
      const long gap = std::labs(static_cast<long>(SharedRuns().Vertices(trial)) - target);
      if (nearest < 0 || gap < nearest) nearest = gap, request.divisions = divisions;
    }
    const long best = request.divisions;
    state.counters["divisions"] = static_cast<double>(best);
  }
  SharedRuns().Repeat(state, request);
}

void BM_Tolerance(benchmark::State& state) {
  CreateRequest request = Request(kCjkLine, static_cast<double>(state.range(0)));
  request.shape.tolerance = 0.01;
  SharedRuns().Repeat(state, request);
}

void BM_Arcs(benchmark::State& state) {
  CreateRequest request = Request(kCjkLine, static_cast<double>(state.range(0)));
  request.shape.tolerance = 0.01;
  request.shape.arcs = true;
  SharedRuns().Repeat(state, request);
}

// The 255-character mixed line at the default height and divisions, as it
// comes and merged.
void BM_MixedLine(benchmark::State& state) {
  CreateRequest request = Request(MixedLine(), 200);
  request.shape.merge = state.range(0) != 0;
  SharedRuns().Repeat(state, request);
}

// The 255-character mixed line grown by 0.05 at height 10: the offset made
// group by group of touching glyphs, as merging is.
void BM_MixedLineOffset(benchmark::State& state) {
  CreateRequest request = Request(MixedLine(), 10);
  request.shape.offset = 0.05;
  request.shape.arcs = state.range(0) != 0;
  SharedRuns().Repeat(state, request);
}

// The kanji line as a sign 10 m high, at the tolerance 0.01: merged, and
// merged with arcs (flattened within a tenth of the tolerance).
void BM_TenMetreSign(benchmark::State& state) {
  CreateRequest request = Request(kCjkLine.substr(0, 4), 10000);
  request.shape.tolerance = 0.01;
  request.shape.merge = true;
  request.shape.arcs = state.range(0) != 0;
  SharedRuns().Repeat(state, request);
}

BENCHMARK(BM_Divisions)
    ->Args({10, 5})
    ->Args({100, 5})
    ->Args({500, 5})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tolerance)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arcs)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedLineOffset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMetreSign)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
