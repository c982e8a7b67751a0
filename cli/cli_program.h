#pragma once

#include <filesystem>

namespace hollowtype {

// The runs with a CAD program need the automation channel (Qt and D-Bus),
// which a lettering run must not load: they are a program of their own, the
// CAD client, which the command line starts in its place with the same
// arguments. It stands beside the command line in the build tree and in a
// folder of its own, and in <prefix>/libexec/hollowtype/ when installed (the
// command line in <prefix>/bin/).
inline constexpr char kCadClientName[] = "hollowtype-cli-cad";

// The command line's program file, also when the CAD client runs in its
// place: the files named after the program (the drawing-mode file) and the
// message catalog are found from it.
std::filesystem::path CliProgramPath();

// The CAD client that belongs to the command line `cliProgram`.
std::filesystem::path CadClientPath(const std::filesystem::path& cliProgram);

}  // namespace hollowtype
