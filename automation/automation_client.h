#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/automation_registry.h"
#include "automation/automation_values.h"

namespace hollowtype {

// The client side of the automation channel: typed calls to the objects of a
// running drawing host on the session bus (automation_protocol.h). Every
// failed call throws AutomationError carrying the host's description (or the
// bus's, when the host is gone). Calls block until the host answers; a pick
// waits as long as the user takes.

class AutomationChannel;

// An object of the host: its path on the host's connection.
class RemoteObject {
 public:
  RemoteObject(std::shared_ptr<AutomationChannel> channel, std::string path);
  const std::string& Path() const { return path_; }

 protected:
  std::shared_ptr<AutomationChannel> channel_;
  std::string path_;
};

class RemoteState : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  // VARIANT_BOOL: -1 when the host has finished the commands sent, else 0.
  std::int16_t IsQuiescent() const;
};

class RemoteBlock : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  std::string Name() const;
  void Delete() const;
};

class RemoteTextStyle : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  std::string Name() const;
  AutomationFont GetFont() const;
};

class RemoteBlocks : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  std::int32_t Count() const;
  RemoteBlock Item(std::int32_t index) const;
  RemoteBlock Item(const std::string& name) const;
};

class RemoteTextStyles : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  std::int32_t Count() const;
  RemoteTextStyle Item(std::int32_t index) const;
  RemoteTextStyle Item(const std::string& name) const;
};

// An entity; the text reads succeed only for a single-line text (ObjectName
// "AcDbText").
class RemoteEntity : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  std::string ObjectName() const;
  void Delete() const;
  std::int64_t ObjectID() const;
  std::string Layer() const;

  std::string TextString() const;
  std::string StyleName() const;
  double Height() const;
  double Rotation() const;      // radians
  double ScaleFactor() const;   // width factor
  double ObliqueAngle() const;  // radians
  std::array<double, 3> InsertionPoint() const;
  std::int32_t TextGenerationFlag() const;
};

struct RemotePick {
  RemoteEntity entity;
  std::array<double, 3> point;
};

class RemoteUtility : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  // Waits for the user's pick; throws AutomationError (kCancelledError) when
  // the user cancels or picks nothing.
  RemotePick GetEntity(const std::string& prompt) const;
};

class RemoteDocument : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  AutomationValue GetVariable(const std::string& name) const;
  void SendCommand(const std::string& command) const;
  RemoteUtility Utility() const;
  RemoteEntity ObjectIdToObject(std::int64_t objectId) const;
  RemoteBlocks Blocks() const;
  RemoteTextStyles TextStyles() const;
};

class RemoteApplication : public RemoteObject {
 public:
  using RemoteObject::RemoteObject;
  RemoteDocument ActiveDocument() const;
  std::int64_t MainWindowHandle() const;
  void BringToForeground(std::int64_t window) const;
  RemoteState GetAcadState() const;
};

// Whether a running instance of the class owns its bus name. Throws
// AutomationError when there is no session bus.
bool IsClassRunning(const ClassRegistration& registration);

// The Unix user of the process that owns the class's bus name, as the bus
// daemon tells it; nullopt when the name has no owner or the bus cannot tell.
std::optional<unsigned> RunningObjectUser(const ClassRegistration& registration);

// The application object of the running instance of the class. Throws
// AutomationError when there is none.
RemoteApplication AttachToRunningObject(const ClassRegistration& registration);

}  // namespace hollowtype
