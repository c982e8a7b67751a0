#pragma once

#include <string>
#include <vector>

namespace hollowtype {

// The lines of --list-fonts: every family of outline fonts fontconfig knows,
// with its other names and the Windows face names that map to it.
std::vector<std::string> FontListLines();

// The line of --version.
std::string CliVersion();

}  // namespace hollowtype
