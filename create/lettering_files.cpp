#include "create/lettering_files.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dxf/dxf_file.h"
#include "dxf/dxf_lettering_writer.h"
#include "files/file_replacement.h"
#include "raster/lettering_raster.h"
#include "raster/png_file.h"
#include "raster/raster_view.h"
#include "raster/recorded_lettering.h"
#include "svg/svg_lettering_writer.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// What an SVG file is called in messages.
constexpr std::string_view kSvgFileKind = TrMark("SVGファイル");
constexpr std::string_view kPngFileKind = TrMark("PNGファイル");

// A writer of one format streaming into a sink that needs no commit.
// The writer, made before the output that hands the lettering on to it.
template <class Writer>
struct StreamWriter {
  explicit StreamWriter(ByteSink& out) : writer(out) {}
  Writer writer;
};

template <class Writer>
class LetteringStream : private StreamWriter<Writer>, public ForwardedOutput {
 public:
  explicit LetteringStream(ByteSink& out) : StreamWriter<Writer>(out), ForwardedOutput(this->writer) {}
};

// A PNG picture of the lettering at a resolution, one drawing unit to the
// millimetre. The lettering is recorded as it comes, since the picture's size
// depends on all of it, and drawn and written when the drawing ends.
class PngLettering : public ForwardedOutput {
 public:
  PngLettering(ByteSink& out, double dotsPerInch) : ForwardedOutput(recorder_), out_(out), dotsPerInch_(dotsPerInch) {}

  void EndDrawing() override {
    const RecordedLettering& lettering = recorder_.Lettering();
    const double pixelsPerUnit = dotsPerInch_ / kMillimetresPerInch;
    // A millimetre of white around the lettering, at least two pixels.
    const int margin = std::max(2, static_cast<int>(std::ceil(pixelsPerUnit)));
    WritePng(RasterizeLettering(lettering, ViewAtScale(ExtentOf(lettering), pixelsPerUnit, margin)), dotsPerInch_,
             out_);
  }

 private:
  static constexpr double kMillimetresPerInch = 25.4;
  ByteSink& out_;
  double dotsPerInch_;
  LetteringRecorder recorder_;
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

// A PNG picture streaming into the replacement of one file.
class PngFile final : private Replacement, public PngLettering {
 public:
  PngFile(const std::filesystem::path& path, double dotsPerInch)
      : Replacement(path, kPngFileKind), PngLettering(file, dotsPerInch) {}
  void Commit() override { file.Commit(); }
};

}  // namespace

std::unique_ptr<LetteringOutput> OpenLetteringStream(ByteSink& out, OutputFormat format, double pngDotsPerInch) {
  if (format == OutputFormat::kSvg) return std::make_unique<LetteringStream<SvgLetteringWriter>>(out);
  if (format == OutputFormat::kPng) return std::make_unique<PngLettering>(out, pngDotsPerInch);
  return std::make_unique<LetteringStream<DxfLetteringWriter>>(out);
}

std::unique_ptr<LetteringOutput> LetteringFiles::Open(const std::filesystem::path& path, OutputFormat format) {
  if (format == OutputFormat::kSvg) return std::make_unique<LetteringFile<SvgLetteringWriter>>(path, kSvgFileKind);
  if (format == OutputFormat::kPng) return std::make_unique<PngFile>(path, pngDotsPerInch_);
  return std::make_unique<LetteringFile<DxfLetteringWriter>>(path, kDxfFileKind);
}

}  // namespace hollowtype
