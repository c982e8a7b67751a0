#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "automation/automation_values.h"
#include "textentity/text_values.h"

namespace hollowtype {

// What a drawing host does for each operation of the automation interface;
// the automation server (automation_server.h) turns D-Bus calls into these
// calls. A function that fails throws: AutomationError with one of the
// error names of automation_protocol.h, or any std::exception, whose
// message goes back to the caller as a failure.
class AutomationHandler {
 public:
  virtual ~AutomationHandler() = default;

  // Application and state.
  virtual std::int64_t MainWindowHandle() = 0;
  virtual void BringToForeground(std::int64_t window) = 0;
  virtual bool IsQuiescent() = 0;

  // Document.
  virtual AutomationValue GetVariable(const std::string& name) = 0;
  virtual void SendCommand(const std::string& command) = 0;
  // Asks the user to pick an entity. `reply` is called once, now or later,
  // with the pick or with the error (kCancelledError when cancelled), unless
  // the pick is withdrawn first.
  using PickReply = std::function<void(const AutomationPick* pick, const AutomationError* error)>;
  virtual void GetEntity(const std::string& prompt, PickReply reply) = 0;
  // The program that asked for the pick under way has left: nobody waits for
  // it any more. The pick is given up without a reply.
  virtual void WithdrawPick() = 0;
  virtual bool HasEntity(std::int64_t objectId) = 0;

  // Block definitions and text styles, known by keys that stay the same while
  // the object exists.
  virtual std::int32_t BlockCount() = 0;
  virtual std::optional<std::uint32_t> BlockAt(std::int32_t index) = 0;
  virtual std::optional<std::uint32_t> BlockNamed(const std::string& name) = 0;
  virtual std::optional<std::string> BlockName(std::uint32_t key) = 0;
  virtual void DeleteBlock(std::uint32_t key) = 0;

  virtual std::int32_t TextStyleCount() = 0;
  virtual std::optional<std::uint32_t> TextStyleAt(std::int32_t index) = 0;
  virtual std::optional<std::uint32_t> TextStyleNamed(const std::string& name) = 0;
  virtual std::optional<std::string> TextStyleName(std::uint32_t key) = 0;
  virtual AutomationFont TextStyleFont(std::uint32_t key) = 0;

  // Entities by object id; the entity exists (HasEntity) when these are called.
  virtual std::string EntityClassName(std::int64_t objectId) = 0;
  virtual std::string EntityLayer(std::int64_t objectId) = 0;
  virtual void DeleteEntity(std::int64_t objectId) = 0;
  // The values of a single-line text; throws when the entity is none, or
  // when its values cannot be read.
  virtual TextValues TextOf(std::int64_t objectId) = 0;
};

}  // namespace hollowtype
