#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "create/create_boxes.h"
#include "create/create_request.h"
#include "platform/glyph_canvas.h"

namespace hollowtype {

// The command line was not understood.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CliOptions {
  CreateBoxes boxes;          // the values the window's boxes would hold
  CanvasFont font{"ＭＳ Ｐ明朝", false, false};
  std::string outputPath;     // UTF-8
  std::optional<OutputFormat> format;  // none: by the output file's extension
  bool legacy = false;
  bool help = false;
};

// Parses the arguments (UTF-8, without the program name).
CliOptions ParseCliOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string CliUsage();

}  // namespace hollowtype
