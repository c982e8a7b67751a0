#include "create/lettering_output.h"

#include <string>

namespace hollowtype {

OutputFormat FormatForPath(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".svg" ? OutputFormat::kSvg : OutputFormat::kDxf;
}

}  // namespace hollowtype
