// A small automation client for the tests: attaches to the host that owns
// BUSNAME on the session bus and reads its current layer. Prints "ok LAYER",
// or the error's name and message; exits 0, or 3 after an error.

#include <cstdio>

#include "automation/automation_client.h"

int main(int argc, char** argv) {
  using namespace hollowtype;
  if (argc != 2) {
    std::fprintf(stderr, "usage: automation-probe BUSNAME\n");
    return 2;
  }
  try {
    const RemoteApplication application = AttachToRunningObject({"Probe", "", argv[1], {}});
    std::printf("ok %s\n", AutomationValueText(application.ActiveDocument().GetVariable("CLAYER")).c_str());
    return 0;
  } catch (const AutomationError& error) {
    std::printf("%s %s\n", error.Name().c_str(), error.what());
    return 3;
  }
}
