#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "create/create_request.h"

namespace hollowtype {

// The command line was not understood.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the command line asks for, its values still as the bytes given: the
// output path is used as it stands, texts are decoded later (cli_request.h).
struct CliOptions {
  // kCadConvert: a TEXT picked in the running CAD program replaced by lettering.
  enum class Action { kLetter, kHelp, kVersion, kListFonts, kCadConvert };
  Action action = Action::kLetter;

  std::optional<std::string> text;      // TEXT
  std::optional<std::string> textFile;  // --text-file ("-" for standard input)
  std::string outputPath;               // -o ("-" for standard output)
  std::optional<OutputFormat> format;   // --format; none: by the output's extension
  std::optional<std::string> font;      // --font
  std::optional<std::string> layer;     // --layer
  std::optional<std::string> height, widthFactor, oblique, divisions, pitch;
  bool bold = false, italic = false;
  bool hatch = false, noOutline = false;
  bool legacy = false;
  bool noFallback = false;
  bool cad = false;                     // --cad: into the running CAD program's drawing
  std::optional<std::string> shxFont;   // --shx-font: the face for a TEXT of an SHX style
  // The outline for a cutter: --tolerance, --offset, --hatch-angle (values),
  // --arcs, --merge, --cross-hatch.
  std::optional<std::string> tolerance, offset, hatchAngle;
  bool arcs = false, merge = false, crossHatch = false;
};

// Parses the arguments (without the program name). Every option may be given
// once; "--" ends the options. Options that the CAD runs take from the CAD
// program are refused with them.
CliOptions ParseCliOptions(const std::vector<std::string>& arguments);

// The text of --help, in the user's language.
std::string CliUsage();

// The options of the outline for a cutter, as --help and convert --help list them.
std::string CutOptionsUsage();

// Refuses --divisions with --tolerance or --arcs, and a hatch angle or cross
// hatch without hatching; `given` holds the long names of the options given.
void CheckShapeOptions(const std::set<std::string>& given, bool hatch);

}  // namespace hollowtype
