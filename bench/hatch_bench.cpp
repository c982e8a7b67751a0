// The hatch stage on a 255-character Japanese line in IPAexMincho at the
// window's defaults (height 200, pitch 2: 176 hatch lines per glyph) and at
// pitch 0.2 (1750 lines): the production hatching against the literal rule
// (every line against every segment) on the same contours, and the whole
// Create run of the same line with and without hatching.
//
//   hollowtype-hatch-bench --benchmark_counters_tabular=true
//
// Items are characters; items/s compares directly between the rows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "answering_port.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "dxf/dxf_lettering_writer.h"
#include "fonts/glyph_canvas.h"
#include "hatch/hatch_generation.h"
#include "literal/literal_hatch.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"
#include "outline/reference_glyph.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

constexpr double kHeight = 200;
constexpr int kCharacters = 255;

std::u16string JapaneseLine() {
  const std::u16string piece =
      u"袋文字は文字の輪郭を閉じた折れ線に変え、内側を平行な線で塗り潰して図面に配置する。"
      u"看板や銘板、標識の彫刻、切り文字の型紙など、製図の現場で広く使われている。";
  std::u16string text;
  while (text.size() < kCharacters) text += piece;
  text.resize(kCharacters);
  return text;
}

struct PlacedGlyph {
  PenPosition pen;
  std::vector<std::vector<DrawingPoint>> contours;
};

struct PlacedLine {
  double scale = 1;
  std::vector<PlacedGlyph> glyphs;
};

// The contours of every character in drawing units, laid out as a Create run
// lays them out (scale from the reference "A", pen advanced by the widths).
PlacedLine PlaceLine() {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  OutlineSettings settings{5, 1, 1, 0};
  settings.Scale = kHeight / MeasureReferenceGlyph(canvas, 'A', {}, settings);
  const std::u16string text = JapaneseLine();
  PlacedLine line{settings.Scale, {}};
  PenPosition pen;
  for (std::size_t i = 0; i < text.size();) {
    const Utf16Character c = CharacterAt(text, i);
    i += c.units;
    PlacedGlyph glyph{pen, {}};
    for (const auto& contour : ReadFlattenedContours(canvas, c.code, settings.Divisions)) {
      std::vector<DrawingPoint> mapped;
      for (const GlyphPoint& p : contour) mapped.push_back(GlyphToDrawing(p, settings, pen));
      glyph.contours.push_back(std::move(mapped));
    }
    line.glyphs.push_back(std::move(glyph));
    pen.x += canvas.CharWidth(c.code) * settings.Scale * settings.WidthFactor;
  }
  return line;
}

const PlacedLine& Line() {
  static const PlacedLine line = PlaceLine();
  return line;
}

// Counts the bytes of the DXF text instead of keeping them.
class ByteCount final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { count += bytes.size(); }
  std::size_t count = 0;
};

HatchInput InputOf(const benchmark::State& state) { return {kHeight, static_cast<double>(state.range(0)) / 10}; }

void Report(benchmark::State& state, std::size_t bytes) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCharacters);
  state.counters["MB of LINEs"] = static_cast<double>(bytes) / 1e6;
}

void BM_HatchProduction(benchmark::State& state) {
  const HatchInput input = InputOf(state);
  const PlacedLine& line = Line();
  std::size_t bytes = 0;
  for (auto _ : state) {
    ByteCount count;
    DxfLetteringWriter lines(count);
    for (const PlacedGlyph& glyph : line.glyphs) {
      const HatchFamily family = MakeHatchFamily(input, glyph.pen.x, glyph.pen.y, line.scale, 1);
      HatchCrossings crossings;
      for (const auto& contour : glyph.contours) CollectHatchCrossings(contour, family, crossings);
      EmitHatchLines(crossings, family, lines, "0");
    }
    lines.EndDrawing();
    bytes = count.count;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

void BM_HatchLiteralRule(benchmark::State& state) {
  const HatchInput input = InputOf(state);
  const PlacedLine& line = Line();
  std::size_t bytes = 0;
  for (auto _ : state) {
    ByteCount count;
    DxfLetteringWriter lines(count);
    for (const PlacedGlyph& glyph : line.glyphs) {
      test::LiteralHatch literal(input.height, input.pitch, glyph.pen.x, glyph.pen.y, line.scale, 1);
      for (const auto& contour : glyph.contours) literal.CollectContour(contour);
      literal.Emit(lines, "0");
    }
    lines.EndDrawing();
    bytes = count.count;
    benchmark::DoNotOptimize(bytes);
  }
  Report(state, bytes);
}

// The peak memory of the whole process so far, in MB.
double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The Create run of the same line, writing the file; range(0) is a hundred
// times the pitch, 0 for a run without hatching. The text goes to the file as
// it is made, so the memory a run needs does not grow with its output: the
// "peak MB" counter is the process's peak, meaningful for one filter at a
// time, e.g. --benchmark_filter='BM_CreateRun/2$' for the 360 MB file of
// pitch 0.02.
void BM_CreateRun(benchmark::State& state) {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  NoDrawingTarget noCad;
  LetteringFiles files;
  CreateEnvironment env{canvas, [] { return std::filesystem::temp_directory_path() / "hollowtype-hatch-bench.dxf"; },
                        noCad, files};
  AnsweringPort port(std::filesystem::temp_directory_path() / "hollowtype-hatch-bench.dxf");
  CreateRequest request;
  request.dxfMode = true;
  request.text = JapaneseLine();
  request.height = kHeight;
  if (state.range(0) != 0) request.hatch = HatchInput{kHeight, static_cast<double>(state.range(0)) / 100};
  for (auto _ : state) {
    SessionState session;
    RunCreate(request, kOrdinaryRules, env, port, session);
  }
  Report(state, std::filesystem::file_size(port.Path()));
  state.counters["peak MB"] = PeakMemoryMegabytes();
}

// Hatching alone at pitch 2 (the defaults) and 0.2, as ten times the pitch;
// whole runs without hatching and at pitch 2, 0.2 and 0.02, as a hundred
// times the pitch.
BENCHMARK(BM_HatchProduction)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchLiteralRule)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CreateRun)->Arg(0)->Arg(200)->Arg(20)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
