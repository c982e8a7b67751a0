#pragma once

#include "create/lettering_output.h"
#include "files/file_replacement.h"

namespace hollowtype {

// Lettering streamed to `out` (standard output, for instance) in `format`;
// Commit() does nothing, since every byte is already where it goes.
std::unique_ptr<LetteringOutput> OpenLetteringStream(ByteSink& out, OutputFormat format);

// Lettering written to files: DXF or SVG, each replacing the file at its path
// only once it is complete.
class LetteringFiles final : public LetteringOutputs {
 public:
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;
};

}  // namespace hollowtype
