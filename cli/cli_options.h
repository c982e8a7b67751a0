#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_lettering_options.h"
#include "create/create_request.h"
#include "text/program_error.h"

namespace hollowtype {

// The command line was not understood.
class UsageError : public ProgramError {
 public:
  explicit UsageError(const std::string& message) : ProgramError(ErrorKind::kUsage, message) {}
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
  std::optional<std::string> layer;     // --layer
  std::optional<std::string> height, widthFactor, oblique;
  // --font, --divisions, --hatch, …: with --cad-convert, --font is the font
  // of a TEXT whose style has no TrueType font.
  LetteringOptions lettering;
  std::optional<std::string> dpi;  // --dpi: the resolution of a PNG picture
  bool legacy = false;
  bool cad = false;  // --cad: into the running CAD program's drawing
};

// Parses the arguments (without the program name). Every option may be given
// once; "--" ends the options. Options that the CAD runs take from the CAD
// program are refused with them.
CliOptions ParseCliOptions(const std::vector<std::string>& arguments);

// The text of --help, in the user's language.
std::string CliUsage();

}  // namespace hollowtype
