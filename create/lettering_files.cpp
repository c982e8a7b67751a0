#include "create/lettering_files.h"

#include <string>

#include "dxf/dxf_file.h"
#include "dxf/dxf_lettering_writer.h"
#include "platform/file_replacement.h"
#include "svg/svg_lettering_writer.h"

namespace hollowtype {
namespace {

// A writer of one format streaming into the replacement of one file.
template <class Writer>
class LetteringFile final : public LetteringOutput {
 public:
  LetteringFile(const std::filesystem::path& path, std::string_view what) : file_(path, what), writer_(file_) {}

  void BeginDrawing(std::string_view versionVariable) override { writer_.BeginDrawing(versionVariable); }
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override {
    writer_.Contour(layer, points);
  }
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override {
    writer_.HatchPieces(layer, pieces);
  }
  void EndDrawing() override { writer_.EndDrawing(); }
  void Commit() override { file_.Commit(); }

 private:
  FileReplacement file_;
  Writer writer_;
};

}  // namespace

std::unique_ptr<LetteringOutput> LetteringFiles::Open(const std::filesystem::path& path, OutputFormat format) {
  if (format == OutputFormat::kSvg) return std::make_unique<LetteringFile<SvgLetteringWriter>>(path, "SVGファイル");
  return std::make_unique<LetteringFile<DxfLetteringWriter>>(path, kDxfFileKind);
}

}  // namespace hollowtype
