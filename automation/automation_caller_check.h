#pragma once

#include <optional>
#include <string>

namespace hollowtype {

// Why a caller must be refused, or nullopt when it may call. The session bus
// already belongs to the user; on top of it the host answers only callers
// of its own Unix user. A caller whose user the bus daemon could not tell is
// refused as well.
std::optional<std::string> CallerRefusal(std::optional<unsigned> callerUid, unsigned hostUid);

}  // namespace hollowtype
