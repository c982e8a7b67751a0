#pragma once

#include <string>

#include "cad/cad_automation.h"

namespace hollowtype {

// The ProgID of the CAD program the program attaches to.
inline constexpr char kDefaultCadProgId[] = "AutoCAD.Application.24";

// The ProgID to attach to: $HOLLOWTYPE_CAD_PROGID when it is set and not
// empty, else kDefaultCadProgId.
std::string CadProgId();

// The running CAD program reached over the automation channel on the D-Bus
// session bus (automation/automation_client.h): the ProgID is looked up in the
// class registry at every question, and a running instance is the owner of
// its class's bus name. Calls that fail because the CAD program went away or
// stopped answering throw AutomationError saying so, with the bus's words.
class BusCadConnection final : public CadConnection {
 public:
  explicit BusCadConnection(std::string progId);

  bool IsAutoCadRunning() override;
  std::unique_ptr<CadApplication> AttachToAutoCad() override;

 private:
  std::string progId_;
};

}  // namespace hollowtype
