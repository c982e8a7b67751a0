// The whole Create run for a 255-character line of mixed Japanese and Latin
// text in IPAexMincho (each glyph by its own advance, and shaped with
// kerning), and its parts: FreeType's outline loading, the contour walk with
// flattening, and the formatting of the DXF text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "answering_port.h"
#include "create/create_run.h"
#include "create/lettering_files.h"
#include "dxf/dxf_entities.h"
#include "dxf/dxf_file.h"
#include "fonts/glyph_canvas.h"
#include "outline/glyph_transform.h"
#include "outline/glyph_walk.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

std::u16string BenchText() {
  const std::u16string piece = u"袋文字 Hollow Type かな漢字交じり文 DXF R12 図面の文字 ABC xyz 東京 2026 ";
  std::u16string text;
  while (text.size() < 255) text += piece;
  text.resize(255);
  return text;
}

std::vector<std::uint32_t> Codes(const std::u16string& text) {
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const Utf16Character c = CharacterAt(text, i);
    if (c.code != 0x20 && c.code != 0x3000) codes.push_back(c.code);
    i += c.units;
  }
  return codes;
}

// Outlines read once from the font and answered from memory, so the walk and
// the formatting can be measured without FreeType.
class CachedGlyphs final : public GlyphSource {
 public:
  CachedGlyphs(GlyphSource& source, const std::vector<std::uint32_t>& codes) {
    for (std::uint32_t code : codes) source.LoadGlyph(code, glyphs_[code]);
  }
  void LoadGlyph(std::uint32_t code, GlyphRecord& glyph) override { glyph = glyphs_.at(code); }

 private:
  std::map<std::uint32_t, GlyphRecord> glyphs_;
};

// Runs the Create command on IPAexMincho in DXF mode, writing `file` in the
// temporary folder, as often as the benchmark asks; counts characters a second.
void RunRepeatedly(benchmark::State& state, const CreateRequest& request, const char* file) {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  NoDrawingTarget noCad;
  LetteringFiles files;
  CreateEnvironment env{canvas, [] { return std::filesystem::path("/tmp/hollowtype-bench.dxf"); }, noCad, files};
  AnsweringPort port(std::filesystem::temp_directory_path() / file);
  for (auto _ : state) {
    SessionState session;
    RunCreate(request, kOrdinaryRules, env, port, session);
  }
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(request.text.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

// The whole run without hatching; the hatched run is measured by the hatch benchmark.
void BM_CreateRun(benchmark::State& state) {
  CreateRequest request;
  request.dxfMode = true;
  request.text = BenchText();
  request.divisions = static_cast<std::int32_t>(state.range(0));
  RunRepeatedly(state, request, "hollowtype-bench.dxf");
}

// The same run with the glyph positions from shaping (HarfBuzz) instead of
// each glyph's own advance.
void BM_CreateRunKerning(benchmark::State& state) {
  CreateRequest request;
  request.dxfMode = true;
  request.text = BenchText();
  request.divisions = static_cast<std::int32_t>(state.range(0));
  request.typesetting.kerning = true;
  RunRepeatedly(state, request, "hollowtype-bench-kerning.dxf");
}

// The run's cost grows with the text and its memory does not: the command
// line draws the whole text, here 255, 2,550 and 25,500 characters.
void BM_CreateRunLength(benchmark::State& state) {
  CreateRequest request;
  request.dxfMode = true;
  const std::u16string line = BenchText();
  while (request.text.size() < static_cast<std::size_t>(state.range(0))) request.text += line;
  request.text.resize(static_cast<std::size_t>(state.range(0)));
  request.codeUnitLimit = request.text.size();
  RunRepeatedly(state, request, "hollowtype-bench-length.dxf");
}

// FreeType alone: one load of every drawn glyph (advance and outline records), as a run makes them.
void BM_FreeTypeOutlines(benchmark::State& state) {
  const std::vector<std::uint32_t> codes = Codes(BenchText());
  GlyphRecord glyph;
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  for (auto _ : state) {
    for (std::uint32_t code : codes) {
      canvas.LoadGlyph(code, glyph);
      benchmark::DoNotOptimize(glyph.contours.data());
    }
  }
}

// The walk with flattening, from outline bytes already in memory.
void BM_WalkAndFlatten(benchmark::State& state) {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  const std::vector<std::uint32_t> codes = Codes(BenchText());
  CachedGlyphs cached(canvas, codes);
  for (auto _ : state) {
    std::size_t points = 0;
    for (std::uint32_t code : codes) {
      WalkGlyphContours(cached, code, static_cast<std::int32_t>(state.range(0)),
                        [&](const ContourPoints& c) { points += c.Count(); });
    }
    benchmark::DoNotOptimize(points);
  }
}

// The transform and the DXF text of the same contours.
void BM_TransformAndFormat(benchmark::State& state) {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  const std::vector<std::uint32_t> codes = Codes(BenchText());
  std::vector<std::vector<GlyphPoint>> contours;
  for (std::uint32_t code : codes) {
    for (auto& c : ReadFlattenedContours(canvas, code, static_cast<std::int32_t>(state.range(0)))) {
      contours.push_back(std::move(c));
    }
  }
  const OutlineSettings settings{5, 0.75, 1.0, 0.1};
  std::vector<DrawingPoint> mapped;
  for (auto _ : state) {
    DxfLines lines;
    for (const auto& contour : contours) {
      mapped.clear();
      for (const GlyphPoint& p : contour) mapped.push_back(GlyphToDrawing(p, settings, {1000, 0}));
      AppendPolyline(lines, "0", mapped);
    }
    benchmark::DoNotOptimize(lines.Size());
  }
}

// Writing the finished text (about 1.5 MB at 5 divisions) to its file.
void BM_SaveFile(benchmark::State& state) {
  GlyphCanvas canvas(CanvasFont{"IPAexMincho"});
  DxfLines lines;
  for (std::uint32_t code : Codes(BenchText())) {
    for (const auto& contour : ReadFlattenedContours(canvas, code, static_cast<std::int32_t>(state.range(0)))) {
      std::vector<DrawingPoint> mapped;
      for (const GlyphPoint& p : contour) mapped.push_back(GlyphToDrawing(p, OutlineSettings{}, {0, 0}));
      AppendPolyline(lines, "0", mapped);
    }
  }
  const auto path = std::filesystem::temp_directory_path() / "hollowtype-bench-save.dxf";
  for (auto _ : state) SaveDxf(lines, path);
  state.SetBytesProcessed(static_cast<std::int64_t>(lines.Size()) * state.iterations());
}

BENCHMARK(BM_SaveFile)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateRun)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateRunKerning)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateRunLength)->Arg(255)->Arg(2550)->Arg(25500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkAndFlatten)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformAndFormat)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hollowtype

BENCHMARK_MAIN();
