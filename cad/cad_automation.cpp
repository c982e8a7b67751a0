#include "cad/cad_automation.h"

#include "automation/automation_protocol.h"
#include "text/messages.h"

namespace hollowtype {

std::unique_ptr<CadApplication> NoCadConnection::AttachToAutoCad() {
  throw AutomationError(automation::kNoObjectError, Tr("CAD プログラムは起動していません。"));
}

}  // namespace hollowtype
