#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "create/create_rules.h"
#include "create/lettering_run.h"
#include "fonts/glyph_canvas.h"
#include "lettering/lettering_sink.h"
#include "machine/cut_path.h"
#include "shapes/shape_measures.h"

namespace hollowtype::test {

// The paths of a lettering, in the order a sink is handed them, kept so that
// they can be handed to a writer and compared with what it wrote.
struct Lettering {
  std::vector<CutPath> paths;

  void Replay(LetteringSink& sink) const {
    sink.BeginDrawing("$ACADVER");
    for (const CutPath& path : paths) {
      if (path.closed) {
        sink.ArcContour("0", path.vertices);
      } else {
        const std::vector<HatchPiece> piece = {{path.vertices.front().at, path.vertices.back().at}};
        sink.HatchPieces("0", piece);
      }
    }
    sink.EndDrawing();
  }
};

// Takes the lettering apart as it comes: contours (as arc contours with
// straight pieces) and hatch pieces.
class LetteringRecorder final : public LetteringSink {
 public:
  Lettering lettering;
  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view, std::span<const DrawingPoint> points) override {
    CutPath& path = lettering.paths.emplace_back();
    for (const DrawingPoint& p : points) path.vertices.push_back({p, 0});
  }
  void ArcContour(std::string_view, std::span<const ArcVertex> vertices) override {
    lettering.paths.push_back({{vertices.begin(), vertices.end()}, true});
  }
  void HatchPieces(std::string_view, std::span<const HatchPiece> pieces) override {
    for (const HatchPiece& p : pieces) lettering.paths.push_back({{{p.from, 0}, {p.to, 0}}, false});
  }
  void EndDrawing() override {}
};

// Real lettering through the glyph pipeline: `text` in `face`, `height` high,
// with arcs (within 0.01) or fixed divisions, hatched at `pitch` when given.
inline Lettering RealLettering(const char* face, const char16_t* text, double height, bool arcs,
                               std::optional<double> pitch = std::nullopt) {
  GlyphCanvas canvas(CanvasFont{face});
  CreateRequest request;
  request.text = text;
  request.height = height;
  request.shape.arcs = arcs;
  if (pitch) request.hatch = HatchInput{.height = height, .pitch = *pitch, .angleDegrees = 30, .cross = false};
  LetteringRecorder recorder;
  LetterRequest(request, kOrdinaryRules, canvas, recorder, "0", {});
  return recorder.lettering;
}

inline CutPath Square(long double x0, long double y0, long double x1, long double y1) {
  return {{{{x0, y0}, 0}, {{x1, y0}, 0}, {{x1, y1}, 0}, {{x0, y1}, 0}}, true};
}

// A circle of two half-circle arcs, counter-clockwise unless `clockwise`.
inline CutPath Circle(long double cx, long double cy, long double r, bool clockwise = false) {
  const double bulge = clockwise ? -1 : 1;
  return {{{{cx - r, cy}, bulge}, {{cx + r, cy}, bulge}}, true};
}

inline CutPath Stroke(DrawingPoint from, DrawingPoint to) { return {{{from, 0}, {to, 0}}, false}; }

// Hand-made contours nested as the glyphs are: "回" a square in a square,
// "®" a ring of circles around an "R" with its counter, "8" an outline with
// two holes side by side. Given in an order and turn that the cutting order
// must change: outlines first, every contour clockwise.
inline Lettering Kaiko() { return {{Square(0, 0, 10, 10), Square(3, 3, 7, 7)}}; }
inline Lettering Registered() {
  return {{Circle(30, 5, 6, true), Circle(30, 5, 5, true), Square(28, 2, 32, 8), Square(29, 5, 31, 7)}};
}
inline Lettering Eight() { return {{Square(50, 0, 56, 12), Square(51, 1, 55, 5), Square(51, 7, 55, 11)}}; }

// Short strokes over a field 1000 wide and 1000 high, a fifth of them in a
// band near its bottom, always the same.
inline std::vector<CutPath> ScatteredStrokes(int count) {
  std::vector<CutPath> strokes;
  unsigned seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<long double>((seed >> 8) % 100000) / 100;
  };
  for (int i = 0; i < count; ++i) {
    const long double x = next();
    const long double y = i % 5 == 0 ? next() / 50 : next();
    strokes.push_back(Stroke({x, y}, {x + next() / 100, y + next() / 200}));
  }
  return strokes;
}

inline Lettering Joined(const std::vector<Lettering>& parts) {
  Lettering all;
  for (const Lettering& part : parts) all.paths.insert(all.paths.end(), part.paths.begin(), part.paths.end());
  return all;
}

// Points along a path, `perPiece` on every piece (a closed one back to its start).
inline std::vector<DrawingPoint> PathTrace(const CutPath& path, int perPiece) {
  if (path.closed) return Trace(path.vertices, perPiece);
  std::vector<DrawingPoint> points = Trace(path.vertices, perPiece);
  points.resize(static_cast<std::size_t>(perPiece) * (path.vertices.size() - 1));
  points.push_back(path.vertices.back().at);
  return points;
}

// The lettering's lines sorted for the distance of points near them.
inline NearSegments NearLettering(const Lettering& lettering, long double cell) {
  NearSegments near(cell);
  for (const CutPath& path : lettering.paths) {
    std::vector<DrawingPoint> points = PathTrace(path, 64);
    if (path.closed) {
      near.AddClosed(points);
    } else {
      // A segment closed on itself is the segment once more.
      for (std::size_t k = 0; k + 1 < points.size(); ++k) near.AddClosed({points[k], points[k + 1]});
    }
  }
  return near;
}

}  // namespace hollowtype::test
