#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/automation_values.h"
#include "textentity/text_values.h"

namespace hollowtype {

// The operations of a running CAD program that the insertion and the TEXT
// conversion use, object by object, as its automation interface offers them.
// Every call may throw AutomationError carrying the CAD program's description
// of the failure (or the bus's, when the program is gone). The D-Bus binding
// (bus_automation.h) implements them; tests give their own.

class CadState {
 public:
  virtual ~CadState() = default;
  // VARIANT_BOOL: non-zero (-1) once the CAD program has finished the
  // commands sent to it.
  virtual std::int16_t IsQuiescent() = 0;
};

class CadBlock {
 public:
  virtual ~CadBlock() = default;
  virtual std::string Name() = 0;
  // Fails when the definition cannot be removed.
  virtual void Delete() = 0;
};

class CadBlocks {
 public:
  virtual ~CadBlocks() = default;
  virtual std::int32_t Count() = 0;
  virtual std::unique_ptr<CadBlock> Item(std::int32_t index) = 0;  // 0-based
};

class CadTextStyle {
 public:
  virtual ~CadTextStyle() = default;
  virtual std::string Name() = 0;
  // The typeface is empty for a font that is not TrueType (an SHX font).
  virtual AutomationFont GetFont() = 0;
};

class CadTextStyles {
 public:
  virtual ~CadTextStyles() = default;
  virtual std::int32_t Count() = 0;
  virtual std::unique_ptr<CadTextStyle> Item(std::int32_t index) = 0;  // 0-based
};

// A single-line text.
class CadText {
 public:
  virtual ~CadText() = default;
  virtual std::int64_t ObjectID() = 0;
  // Its style name, layer, insertion point, rotation, height, width factor,
  // oblique angle, contents and generation flags, read in this order (the
  // CAD program's interface has the angles in radians; the record has them
  // in degrees).
  virtual TextValues Values() = 0;
};

class CadEntity {
 public:
  virtual ~CadEntity() = default;
  // "AcDbText" for a single-line text.
  virtual std::string ObjectName() = 0;
  virtual void Delete() = 0;
  // The same object seen as a single-line text; its reads fail for any
  // other entity.
  virtual std::unique_ptr<CadText> AsText() = 0;
};

struct CadPick {
  std::unique_ptr<CadEntity> entity;
  std::array<double, 3> point{};  // where the user picked (not used)
};

class CadUtility {
 public:
  virtual ~CadUtility() = default;
  // Waits for the user to pick one entity; fails when nothing is picked
  // (AutomationError named kCancelledError when the user cancels).
  virtual CadPick GetEntity(const std::string& prompt) = 0;
};

class CadDocument {
 public:
  virtual ~CadDocument() = default;
  // A system variable ("CLAYER": the current layer's name).
  virtual AutomationValue GetVariable(const std::string& name) = 0;
  // A command line; CR ends each answer. Completion is learned from the
  // application's state object.
  virtual void SendCommand(const std::string& command) = 0;
  virtual std::unique_ptr<CadUtility> Utility() = 0;
  virtual std::unique_ptr<CadEntity> ObjectIdToObject(std::int64_t objectId) = 0;
  virtual std::unique_ptr<CadBlocks> Blocks() = 0;
  virtual std::unique_ptr<CadTextStyles> TextStyles() = 0;
};

class CadApplication {
 public:
  virtual ~CadApplication() = default;
  virtual std::unique_ptr<CadDocument> ActiveDocument() = 0;
  // Used only to bring the CAD program's window to the foreground.
  virtual std::int64_t MainWindowHandle() = 0;
  virtual void BringToForeground(std::int64_t window) = 0;
  // A new state object at every call.
  virtual std::unique_ptr<CadState> GetAcadState() = 0;
};

// The way to the running CAD program: its class looked up by ProgID, then the
// running instance of that class. The program attaches only to a CAD program
// that already runs; it never starts one.
class CadConnection {
 public:
  virtual ~CadConnection() = default;
  // Whether an instance of the class runs. An unregistered ProgID is an
  // error (ClassNotRegisteredError), never a "not running".
  virtual bool IsAutoCadRunning() = 0;
  // The running instance's application object; throws AutomationError when
  // there is none.
  virtual std::unique_ptr<CadApplication> AttachToAutoCad() = 0;
};

// No CAD program at all: never running. For runs that must not reach one.
class NoCadConnection final : public CadConnection {
 public:
  bool IsAutoCadRunning() override { return false; }
  std::unique_ptr<CadApplication> AttachToAutoCad() override;
};

}  // namespace hollowtype
