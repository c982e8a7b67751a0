#include "cli/cli_program.h"

#include "cli/cli_output.h"
#include "files/executable_path.h"

namespace hollowtype {
namespace {

namespace fs = std::filesystem;

// <prefix>/libexec/hollowtype for a CAD client in `folder`, if it is one.
bool IsInstalledClientFolder(const fs::path& folder) {
  return folder.filename() == "hollowtype" && folder.parent_path().filename() == "libexec";
}

}  // namespace

fs::path CliProgramPath() {
  const fs::path program = ExecutablePath();
  if (program.filename() != kCadClientName) return program;
  const fs::path folder = program.parent_path();
  if (IsInstalledClientFolder(folder)) return folder.parent_path().parent_path() / "bin" / kCliProgram;
  return folder / kCliProgram;
}

fs::path CadClientPath(const fs::path& cliProgram) {
  const fs::path beside = cliProgram.parent_path() / kCadClientName;
  if (fs::exists(beside)) return beside;
  return cliProgram.parent_path().parent_path() / "libexec" / "hollowtype" / kCadClientName;
}

}  // namespace hollowtype
