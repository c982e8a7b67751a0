#include "create/lettering_files.h"

#include <string>

#include "dxf/dxf_file.h"
#include "dxf/dxf_lettering_writer.h"
#include "platform/file_replacement.h"
#include "platform/messages.h"
#include "svg/svg_lettering_writer.h"

namespace hollowtype {
namespace {

// What an SVG file is called in messages.
constexpr std::string_view kSvgFileKind = TrMark("SVGファイル");

// A writer of one format streaming into a sink that needs no commit.
template <class Writer>
class LetteringStream : public LetteringOutput {
 public:
  explicit LetteringStream(ByteSink& out) : writer_(out) {}

  void BeginDrawing(std::string_view versionVariable) override { writer_.BeginDrawing(versionVariable); }
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override {
    writer_.Contour(layer, points);
  }
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override {
    writer_.ArcContour(layer, vertices);
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    writer_.HatchPieces(layer, pieces);
  }
  void EndDrawing() override { writer_.EndDrawing(); }
  void Commit() override {}

 private:
  Writer writer_;
};

// The replacement of the file, made before the writer that streams into it.
struct Replacement {
  Replacement(const std::filesystem::path& path, std::string_view what) : file(path, what) {}
  FileReplacement file;
};

// A writer of one format streaming into the replacement of one file, which
// Commit() puts in place.
template <class Writer>
class LetteringFile final : private Replacement, public LetteringStream<Writer> {
 public:
  LetteringFile(const std::filesystem::path& path, std::string_view what)
      : Replacement(path, what), LetteringStream<Writer>(file) {}
  void Commit() override { file.Commit(); }
};

}  // namespace

std::unique_ptr<LetteringOutput> OpenLetteringStream(ByteSink& out, OutputFormat format) {
  if (format == OutputFormat::kSvg) return std::make_unique<LetteringStream<SvgLetteringWriter>>(out);
  return std::make_unique<LetteringStream<DxfLetteringWriter>>(out);
}

std::unique_ptr<LetteringOutput> LetteringFiles::Open(const std::filesystem::path& path, OutputFormat format) {
  if (format == OutputFormat::kSvg) return std::make_unique<LetteringFile<SvgLetteringWriter>>(path, kSvgFileKind);
  return std::make_unique<LetteringFile<DxfLetteringWriter>>(path, kDxfFileKind);
}

}  // namespace hollowtype
