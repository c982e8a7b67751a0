#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "create/create_request.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// A lettering file being made: the lettering goes in as it is made, and
// Commit() puts the finished file at its path. Destroyed without Commit() it
// leaves nothing behind and whatever was at the path as it was.
class LetteringOutput : public LetteringSink {
 public:
  virtual void Commit() = 0;
};

// An output that hands the lettering on to a sink as it comes and has nothing
// to commit: the writers streaming into a file or into memory, the recorders.
class ForwardedOutput : public LetteringOutput {
 public:
  explicit ForwardedOutput(LetteringSink& to) : to_(to) {}

  void BeginDrawing(std::string_view versionVariable) override { to_.BeginDrawing(versionVariable); }
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override { to_.Contour(layer, points); }
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override {
    to_.ArcContour(layer, vertices);
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    to_.HatchPieces(layer, pieces);
  }
  void EndDrawing() override { to_.EndDrawing(); }
  void Commit() override {}

 private:
  LetteringSink& to_;
};

// Opens lettering files. The run asks for one once it knows the path and the
// format; front ends and tests decide where the bytes really go.
class LetteringOutputs {
 public:
  virtual ~LetteringOutputs() = default;
  virtual std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) = 0;
};

// The format a file name asks for: ".svg" (in any case) is SVG, ".png" PNG,
// anything else DXF.
OutputFormat FormatForPath(const std::filesystem::path& path);

// The format of a file name that names one: ".dxf", ".svg" or ".png" in any
// case; nothing for any other name.
std::optional<OutputFormat> KnownFormatForPath(const std::filesystem::path& path);

}  // namespace hollowtype
