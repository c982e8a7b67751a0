// A small automation client for the tests: attaches to the host that owns
// BUSNAME on the session bus, without checking its user, and reads its
// current layer, or with "pick" asks for a pick and waits for it. Prints
// "ok LAYER" (or "ok PATH"), or the error's name and message; exits 0, or 3
// after an error.

#include <cstdio>
#include <string>

#include "automation/automation_client.h"

int main(int argc, char** argv) {
  using namespace hollowtype;
  using namespace hollowtype::automation::members;
  if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "pick")) {
    std::fprintf(stderr, "usage: automation-probe BUSNAME [pick]\n");
    return 2;
  }
  try {
    const std::optional<RunningObject> running = FindRunningObject({"Probe", "", argv[1], {}});
    if (!running) throw AutomationError("none", "not running");
    const AutomationObject document = ApplicationOf(*running).Call<AutomationObject>(kActiveDocument);
    if (argc == 3) {
      const AutomationObject utility = document.Call<AutomationObject>(kUtility);
      std::printf("ok %s\n", utility.Call<AutomationObject>(kGetEntity, AutomationValue("選択 : ")).Path().c_str());
      return 0;
    }
    const AutomationValue layer = document.Call<AutomationValue>(kGetVariable, std::string("CLAYER"));
    std::printf("ok %s\n", AutomationValueText(layer).c_str());
    return 0;
  } catch (const AutomationError& error) {
    std::printf("%s %s\n", error.Name().c_str(), error.what());
    return 3;
  }
}
