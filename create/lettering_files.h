#pragma once

#include "create/lettering_output.h"
#include "files/file_replacement.h"

namespace hollowtype {

// Lettering streamed to `out` (standard output, for instance) in `format`,
// a PNG picture at `pngDotsPerInch`; Commit() does nothing, since every byte
// is already where it goes once the drawing ends.
std::unique_ptr<LetteringOutput> OpenLetteringStream(ByteSink& out, OutputFormat format,
                                                     double pngDotsPerInch = kDefaultPngDotsPerInch);

// Lettering written to files: DXF, SVG or a PNG picture at `pngDotsPerInch`,
// each replacing the file at its path only once it is complete.
class LetteringFiles final : public LetteringOutputs {
 public:
  explicit LetteringFiles(double pngDotsPerInch = kDefaultPngDotsPerInch) : pngDotsPerInch_(pngDotsPerInch) {}
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;

 private:
  double pngDotsPerInch_;
};

}  // namespace hollowtype
