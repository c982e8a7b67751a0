#include "cad/cad_presence.h"

#include "automation/automation_protocol.h"
#include "text/messages.h"

namespace hollowtype {

bool CadProgramAnswers(CadConnection& cad) {
  try {
    return cad.IsAutoCadRunning();
  } catch (const AutomationError& error) {
    if (error.Name() == automation::kNoSessionBusError) return false;
    throw;
  }
}

std::string NoCadProgramForCreateMessage() {
  return Tr(
      "CAD プログラムが起動していないので、図面に作成するには CAD プログラムを起動し、ファイルに書き出すには "
      "DXFOUT にチェックを入れてください。");
}

std::string NoCadProgramForConvertMessage() {
  return Tr(
      "CAD プログラムが起動していないので、変換するには CAD プログラムを起動し、ファイルに書き出すには "
      "DXFOUT にチェックを入れて「DXF」を押してください。");
}

}  // namespace hollowtype
