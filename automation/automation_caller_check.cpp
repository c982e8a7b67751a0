#include "automation/automation_caller_check.h"

namespace hollowtype {

std::optional<std::string> CallerRefusal(std::optional<unsigned> callerUid, unsigned hostUid) {
  if (!callerUid) return "呼び出し元のユーザーを確かめられないため、要求を断りました";
  if (*callerUid != hostUid) {
    return "ユーザー " + std::to_string(*callerUid) + " からの要求は受け付けません (ホストはユーザー " +
           std::to_string(hostUid) + " で動いています)";
  }
  return std::nullopt;
}

}  // namespace hollowtype
