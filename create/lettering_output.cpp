#include "create/lettering_output.h"

#include <string>

#include "text/ansi_code_page.h"

namespace hollowtype {

OutputFormat FormatForPath(const std::filesystem::path& path) {
  return AsciiLower(path.extension().string()) == ".svg" ? OutputFormat::kSvg : OutputFormat::kDxf;
}

}  // namespace hollowtype
