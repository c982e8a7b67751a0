/*
 * Runs a drawing host as a child process on a scratch drawing, so that a test can compare the
 * drawing with its state before the run. The constructor first points the XDG data variables into
 * the scratch folder and then writes the registration that Start and BlockNames look up again.
 * MakeDrawing has to come before Start, because Start hands the working copy's path to the host.
 * Read compares that copy with the untouched one, while BlockNames asks the running host itself.
 */
#include "cad_host.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "automation/automation_client.h"
#include "automation/automation_registry.h"
#include "tools/run_command.h"

namespace hollowtype::test {
namespace {

namespace fs = std::filesystem;

int hostsMade = 0;

std::string Script() { return ShellQuote(std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/cad/cad_drawing.py"); }

std::string Python() { return ShellQuote(HOLLOWTYPE_PYTHON3); }

}  // namespace

// The process id keeps test processes apart and the counter the hosts within one process: the
// second host of process 4711 is HollowtypeTest.Cad4711.2.
CadHost::CadHost() : progId_("HollowtypeTest.Cad" + std::to_string(::getpid()) + "." + std::to_string(++hostsMade)) {
  ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (folder_ / "none").c_str(), 1);
  WriteUserRegistration(DefaultRegistration(progId_));
  original_ = folder_ / "drawing-as-made.dxf";
  drawing_ = folder_ / "drawing.dxf";
}

CadHost::~CadHost() {
  if (host_) host_->Stop(SIGTERM);
}

std::map<std::string, std::string> CadHost::MakeDrawing(const std::vector<std::string>& options) {
  std::string command = Python() + " " + Script() + " make " + ShellQuote(original_.string());
  for (const std::string& option : options) command += " " + ShellQuote(option);
  const CommandResult made = RunCommand(command);
  std::map<std::string, std::string> handles;
  if (made.status != 0) return handles;
  // The host works on the copy, so original_ stays as the script wrote it and Read has a state to
  // compare with.
  fs::copy_file(original_, drawing_, fs::copy_options::overwrite_existing);
  std::istringstream lines(made.output);
  std::string name, handle;
  while (lines >> name >> handle) handles[name] = handle;
  return handles;
}

bool CadHost::Start(const std::optional<std::vector<std::string>>& answers) {
  std::vector<std::string> arguments{"--progid", progId_};
  if (answers) {
    std::string text;
    // One answer per line; an empty answer becomes an empty line and still takes its turn.
    for (const std::string& answer : *answers) text += answer + "\n";
    WriteFileBytes(folder_ / "answers.txt", text);
    arguments.insert(arguments.end(), {"--answers", (folder_ / "answers.txt").string()});
  }
  arguments.push_back(drawing_.string());
  fs::create_directories(folder_ / "host");
  host_ = std::make_unique<ChildProcess>(HOLLOWTYPE_CADHOST, arguments, folder_ / "host");
  const ClassRegistration registration = FindClassRegistration(progId_);
  // An exit also ends the wait, so a host that fails early does not use up the timeout; the second
  // Running() tells the two endings apart.
  return WaitFor([&] { return !host_->Running() || IsClassRunning(registration); }) && host_->Running();
}

EzdxfFacts CadHost::Read(double x, double y, double degrees) const {
  return CompareWithEzdxf(original_, drawing_, std::array<double, 3>{x, y, degrees});
}

std::vector<std::string> CadHost::BlockNames() const {
  using namespace automation::members;
  const std::optional<RunningObject> running = FindRunningObject(FindClassRegistration(progId_));
  if (!running) return {};
  const AutomationObject blocks =
      ApplicationOf(*running).Call<AutomationObject>(kActiveDocument).Call<AutomationObject>(kBlocks);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < blocks.Call<std::int32_t>(kBlocksCount); ++i) {
    names.push_back(blocks.Call<AutomationObject>(kBlocksItem, AutomationValue(i)).Call<std::string>(kBlockName));
  }
  return names;
}

}  // namespace hollowtype::test
