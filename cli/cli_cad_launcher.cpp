// The command line without the automation channel: a run with the CAD
// program is carried out by the CAD client program, started in this one's
// place with the same arguments.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/cli_cad.h"
#include "cli/cli_output.h"
#include "cli/cli_program.h"
#include "text/messages.h"
#include "text/program_error.h"

namespace hollowtype {

int RunCadCommand(const CliOptions&, const std::vector<std::string>& arguments) {
  const std::filesystem::path client = CadClientPath(CliProgramPath());
  std::string program(kCliProgram);
  std::vector<char*> argv{program.data()};
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::cout.flush();
  execv(client.c_str(), argv.data());
  const int error = errno;
  throw ProgramError(ErrorKind::kIo, Format(Tr("CAD プログラムと連携するプログラム「{1}」を起動できません: "
                                               "{2}。Hollowtype をインストールし直してください。"),
                                            {client.string(), std::strerror(error)}));
}

}  // namespace hollowtype
