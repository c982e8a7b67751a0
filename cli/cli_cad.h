#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace hollowtype {

// Exit statuses of the runs with the CAD program, besides 0 (inserted or
// converted) and 1 (failed).
inline constexpr int kNoCadProgram = 3;      // no CAD program runs
inline constexpr int kNothingConverted = 4;  // no TEXT picked, not a TEXT, an empty TEXT, unusable values

// A run with the CAD program (--cad or --cad-convert), given `options` read
// from `arguments`. The command line starts the CAD client program with the
// same arguments in its place; the CAD client carries it out, prints its
// error if it fails, and ends the program with the exit status.
int RunCadCommand(const CliOptions& options, const std::vector<std::string>& arguments);

// TEXT --cad: the lettering written on the CAD program's current layer into
// the drawing-mode file, inserted into its drawing at the point the user
// picks there, the block definition purged. Without a running CAD program
// the file is still written and its path printed.
int LetterIntoCad(const CliOptions& options);

// --cad-convert: the user picks a TEXT in the CAD program, which is replaced
// by lettering of its size, slant, mirroring, font, layer, place and rotation
// (or written to -o FILE, the drawing left as it is). The window's messages
// go to standard error; the question for a TEXT of a style without a
// TrueType font is answered by --font FACE (or --shx-font FACE) or refused.
int ConvertCadText(const CliOptions& options);

}  // namespace hollowtype
