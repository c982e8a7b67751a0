#include "create/lettering_output.h"

#include <string>

#include "text/ansi_code_page.h"

namespace hollowtype {

std::optional<OutputFormat> KnownFormatForPath(const std::filesystem::path& path) {
  const std::string extension = AsciiLower(path.extension().string());
  if (extension == ".dxf") return OutputFormat::kDxf;
  if (extension == ".svg") return OutputFormat::kSvg;
  if (extension == ".png") return OutputFormat::kPng;
  return std::nullopt;
}

OutputFormat FormatForPath(const std::filesystem::path& path) {
  return KnownFormatForPath(path).value_or(OutputFormat::kDxf);
}

}  // namespace hollowtype
