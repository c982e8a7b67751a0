#include "automation/automation_caller_check.h"

#include "text/messages.h"

namespace hollowtype {

std::optional<std::string> CallerRefusal(std::optional<unsigned> callerUid, unsigned hostUid) {
  if (!callerUid) return Tr("呼び出し元のユーザーを確かめられないため、要求を断りました");
  if (*callerUid != hostUid) {
    return Format(Tr("ユーザー {1} からの要求は受け付けません (ホストはユーザー {2} で動いています)"),
                  {std::to_string(*callerUid), std::to_string(hostUid)});
  }
  return std::nullopt;
}

}  // namespace hollowtype
