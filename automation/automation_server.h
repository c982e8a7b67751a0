#pragma once

#include <memory>

#include "automation/automation_handler.h"
#include "automation/automation_registry.h"

namespace hollowtype {

// Publishes the automation objects of a drawing host on the session bus and
// owns the bus name of its class while it lives. Every call is checked
// (same Unix user as the host, argument types) and handed to the handler;
// the handler's failures go back as D-Bus errors. Needs a running Qt event
// loop.
class AutomationServer {
 public:
  // Throws AutomationError when the session bus cannot be reached or another
  // program owns the name.
  AutomationServer(AutomationHandler& handler, const ClassRegistration& registration);
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace hollowtype
