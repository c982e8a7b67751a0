#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hollowtype {

// What `hollowtype-cli convert` is asked, the values still as the bytes
// given: the paths are used as they stand, texts are decoded later.
struct ConvertCliOptions {
  bool help = false;
  std::string drawing;                // DRAWING.dxf
  std::optional<std::string> output;  // -o; none: the drawing is replaced
  std::optional<std::string> font;    // --font, for styles without a TrueType font
  bool bold = false, italic = false;  // of --font
  bool noFallback = false;
  bool hatch = false, noOutline = false;
  std::optional<std::string> pitch, divisions;
  std::vector<std::string> layers;   // --layer, repeatable
  std::vector<std::string> handles;  // --handle, repeatable
  bool alignedAtInsertionPoint = false;
  // The outline for a cutter, as for lettering.
  std::optional<std::string> tolerance, offset, hatchAngle;
  bool arcs = false, merge = false, crossHatch = false;
};

// Parses the arguments that follow "convert". The options of one value may
// be given once, --layer and --handle as often as needed; "--" ends the
// options. Throws UsageError.
ConvertCliOptions ParseConvertOptions(const std::vector<std::string>& arguments);

// The text of `convert --help`, in the user's language.
std::string ConvertUsage();

}  // namespace hollowtype
