#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "automation/automation_members.h"
#include "automation/automation_registry.h"
#include "automation/automation_values.h"

namespace hollowtype {

// The client side of the automation channel: calls to the objects of a
// running drawing host on the session bus, typed by the members of
// automation_members.h. Every failed call throws AutomationError carrying the
// host's description (or the bus's, when the host is gone). Calls block until
// the host answers; a pick waits as long as the user takes.

class AutomationChannel;

// An object of the host: its path on the connection that was attached to.
class AutomationObject {
 public:
  AutomationObject(std::shared_ptr<const AutomationChannel> channel, std::string path);
  const std::string& Path() const { return path_; }

  // Calls `member` of this object with `in`, whose types must be the
  // member's arguments; returns its results, checked against the member's.
  CallValues Exchange(const automation::Member& member, const CallValues& in = {}) const;

  // The same, typed: the arguments as they are, the first result as
  // `Result` (an AutomationObject for an object, nothing for void).
  template <class Result = void, class... Arguments>
  Result Call(const automation::Member& member, const Arguments&... arguments) const {
    const CallValues out = Exchange(member, {CallValue(arguments)...});
    if constexpr (std::is_void_v<Result>) {
      return;
    } else if constexpr (std::is_same_v<Result, AutomationObject>) {
      return Object(std::get<ObjectPath>(out.at(0)));
    } else {
      return std::get<Result>(out.at(0));
    }
  }

  // Another object of the same host.
  AutomationObject Object(const ObjectPath& path) const;

 private:
  std::shared_ptr<const AutomationChannel> channel_;
  std::string path_;
};

// The instance of a class that runs: the unique bus name of the connection
// that owns the class's bus name, and the Unix user of that connection as
// the bus daemon tells it (nullopt when it cannot tell).
struct RunningObject {
  std::string uniqueName;
  std::optional<unsigned> user;
};

// Whether a running instance of the class owns its bus name. Throws
// AutomationError when there is no session bus.
bool IsClassRunning(const ClassRegistration& registration);

// The running instance of the class, or nullopt when none runs.
std::optional<RunningObject> FindRunningObject(const ClassRegistration& registration);

// The application object of a running instance, reached at its unique bus
// name: every call goes to the connection that was found (and checked by the
// caller), never to a program that owns the class's name later; once that
// connection has left the bus, calls fail.
AutomationObject ApplicationOf(const RunningObject& running);

}  // namespace hollowtype
