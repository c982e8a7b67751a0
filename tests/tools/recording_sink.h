#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"
#include "lettering/lettering_sink.h"

namespace hollowtype::test {

// A lettering sink that keeps what it is handed, in order.
class RecordingSink final : public LetteringSink {
 public:
  struct Contour {
    std::string layer;
    std::vector<DrawingPoint> points;
  };
  struct ArcContour {
    std::string layer;
    std::vector<ArcVertex> vertices;
  };
  struct Hatch {
    std::string layer;
    std::vector<HatchPiece> pieces;
  };
  // "begin", "contour", "arc contour", "hatch", "end", in the order of the calls.
  std::vector<std::string> calls;
  std::string versionVariable;
  std::vector<Contour> contours;
  std::vector<ArcContour> arcContours;
  std::vector<Hatch> hatches;

  void BeginDrawing(std::string_view variable) override {
    calls.push_back("begin");
    versionVariable = variable;
  }
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override {
    calls.push_back("contour");
    contours.push_back({std::string(layer), {points.begin(), points.end()}});
  }
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override {
    calls.push_back("arc contour");
    arcContours.push_back({std::string(layer), {vertices.begin(), vertices.end()}});
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    calls.push_back("hatch");
    hatches.push_back({std::string(layer), {pieces.begin(), pieces.end()}});
  }
  void EndDrawing() override { calls.push_back("end"); }

  // Every hatch piece handed over, glyph after glyph.
  std::vector<HatchPiece> AllPieces() const {
    std::vector<HatchPiece> all;
    for (const Hatch& h : hatches) all.insert(all.end(), h.pieces.begin(), h.pieces.end());
    return all;
  }
};

// Bytes written to memory.
class StringSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override {
    text.append(bytes);
    ++writes;
  }
  std::string text;
  int writes = 0;
};

}  // namespace hollowtype::test
