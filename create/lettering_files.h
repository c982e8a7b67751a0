#pragma once

#include "create/lettering_output.h"

namespace hollowtype {

// Lettering written to files: DXF or SVG, each replacing the file at its path
// only once it is complete.
class LetteringFiles final : public LetteringOutputs {
 public:
  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;
};

}  // namespace hollowtype
