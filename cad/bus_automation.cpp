#include "cad/bus_automation.h"

#include <unistd.h>

#include <cstdlib>

#include "automation/automation_client.h"
#include "automation/automation_protocol.h"
#include "automation/automation_registry.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// Errors of the bus itself that mean the CAD program is gone (its name has
// no owner, it left while a call waited for its answer) or does not answer.
bool MeansProgramGone(const std::string& errorName) {
  for (const char* name : {"org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
                           "org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.Timeout",
                           "org.freedesktop.DBus.Error.Disconnected"}) {
    if (errorName == name) return true;
  }
  return false;
}

// Runs one remote call; a call that failed because the CAD program went away
// says so.
template <typename Call>
auto Remote(Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const AutomationError& error) {
    if (!MeansProgramGone(error.Name())) throw;
    throw AutomationError(error.Name(), Format(Tr("CAD プログラムが終了したか、応答しません。({1})"), {error.what()}));
  }
}

using namespace automation::members;

// Every call of an object, with the failures of a CAD program that went away
// said so.
class BusObject {
 public:
  explicit BusObject(AutomationObject object) : object_(std::move(object)) {}

  template <class Result = void, class... Arguments>
  Result Call(const automation::Member& member, const Arguments&... arguments) const {
    return Remote([&] { return object_.Call<Result>(member, arguments...); });
  }
  CallValues Exchange(const automation::Member& member, const CallValues& in = {}) const {
    return Remote([&] { return object_.Exchange(member, in); });
  }
  const AutomationObject& Object() const { return object_; }

 private:
  AutomationObject object_;
};

class BusState final : public CadState {
 public:
  explicit BusState(AutomationObject object) : object_(std::move(object)) {}
  std::int16_t IsQuiescent() override { return object_.Call<std::int16_t>(kIsQuiescent); }

 private:
  BusObject object_;
};

class BusBlock final : public CadBlock {
 public:
  explicit BusBlock(AutomationObject object) : object_(std::move(object)) {}
  std::string Name() override { return object_.Call<std::string>(kBlockName); }
  void Delete() override { object_.Call(kBlockDelete); }

 private:
  BusObject object_;
};

class BusBlocks final : public CadBlocks {
 public:
  explicit BusBlocks(AutomationObject object) : object_(std::move(object)) {}
  std::int32_t Count() override { return object_.Call<std::int32_t>(kBlocksCount); }
  std::unique_ptr<CadBlock> Item(std::int32_t index) override {
    return std::make_unique<BusBlock>(object_.Call<AutomationObject>(kBlocksItem, AutomationValue(index)));
  }

 private:
  BusObject object_;
};

class BusTextStyle final : public CadTextStyle {
 public:
  explicit BusTextStyle(AutomationObject object) : object_(std::move(object)) {}
  std::string Name() override { return object_.Call<std::string>(kTextStyleName); }
  AutomationFont GetFont() override {
    const CallValues font = object_.Exchange(kGetFont);
    return {std::get<std::string>(font[0]), std::get<bool>(font[1]), std::get<bool>(font[2]),
            std::get<std::int32_t>(font[3]), std::get<std::int32_t>(font[4])};
  }

 private:
  BusObject object_;
};

class BusTextStyles final : public CadTextStyles {
 public:
  explicit BusTextStyles(AutomationObject object) : object_(std::move(object)) {}
  std::int32_t Count() override { return object_.Call<std::int32_t>(kTextStylesCount); }
  std::unique_ptr<CadTextStyle> Item(std::int32_t index) override {
    return std::make_unique<BusTextStyle>(object_.Call<AutomationObject>(kTextStylesItem, AutomationValue(index)));
  }

 private:
  BusObject object_;
};

// The record is read property by property, as the table of members lists
// them: a property added there is read here without a word changed.
class BusText final : public CadText {
 public:
  explicit BusText(AutomationObject object) : object_(std::move(object)) {}
  std::int64_t ObjectID() override { return object_.Call<std::int64_t>(kObjectID); }
  TextValues Values() override {
    TextValues values;
    for (const automation::TextProperty& property : automation::TextProperties()) {
      property.intoRecord(values, object_.Exchange(*property.member));
    }
    return values;
  }

 private:
  BusObject object_;
};

class BusEntity final : public CadEntity {
 public:
  explicit BusEntity(AutomationObject object) : object_(std::move(object)) {}
  std::string ObjectName() override { return object_.Call<std::string>(kObjectName); }
  void Delete() override { object_.Call(kEntityDelete); }
  std::unique_ptr<CadText> AsText() override { return std::make_unique<BusText>(object_.Object()); }

 private:
  BusObject object_;
};

class BusUtility final : public CadUtility {
 public:
  explicit BusUtility(AutomationObject object) : object_(std::move(object)) {}
  CadPick GetEntity(const std::string& prompt) override {
    const CallValues pick = object_.Exchange(kGetEntity, {AutomationValue(prompt)});
    return {std::make_unique<BusEntity>(object_.Object().Object(std::get<ObjectPath>(pick[0]))),
            {std::get<double>(pick[1]), std::get<double>(pick[2]), std::get<double>(pick[3])}};
  }

 private:
  BusObject object_;
};

class BusDocument final : public CadDocument {
 public:
  explicit BusDocument(AutomationObject object) : object_(std::move(object)) {}
  AutomationValue GetVariable(const std::string& name) override {
    return object_.Call<AutomationValue>(kGetVariable, name);
  }
  void SendCommand(const std::string& command) override { object_.Call(kSendCommand, command); }
  std::unique_ptr<CadUtility> Utility() override {
    return std::make_unique<BusUtility>(object_.Call<AutomationObject>(kUtility));
  }
  std::unique_ptr<CadEntity> ObjectIdToObject(std::int64_t objectId) override {
    return std::make_unique<BusEntity>(object_.Call<AutomationObject>(kObjectIdToObject, objectId));
  }
  std::unique_ptr<CadBlocks> Blocks() override {
    return std::make_unique<BusBlocks>(object_.Call<AutomationObject>(kBlocks));
  }
  std::unique_ptr<CadTextStyles> TextStyles() override {
    return std::make_unique<BusTextStyles>(object_.Call<AutomationObject>(kTextStyles));
  }

 private:
  BusObject object_;
};

class BusApplication final : public CadApplication {
 public:
  explicit BusApplication(AutomationObject object) : object_(std::move(object)) {}
  std::unique_ptr<CadDocument> ActiveDocument() override {
    return std::make_unique<BusDocument>(object_.Call<AutomationObject>(kActiveDocument));
  }
  std::int64_t MainWindowHandle() override { return object_.Call<std::int64_t>(kMainWindowHandle); }
  void BringToForeground(std::int64_t window) override { object_.Call(kBringToForeground, window); }
  std::unique_ptr<CadState> GetAcadState() override {
    return std::make_unique<BusState>(object_.Call<AutomationObject>(kGetAcadState));
  }

 private:
  BusObject object_;
};

}  // namespace

std::string CadProgId() {
  const char* progId = std::getenv("HOLLOWTYPE_CAD_PROGID");
  return progId != nullptr && *progId != '\0' ? progId : kDefaultCadProgId;
}

BusCadConnection::BusCadConnection(std::string progId) : progId_(std::move(progId)) {}

namespace {

// The class of `progId`; an unregistered one is an error that says what to do.
ClassRegistration Registration(const std::string& progId) {
  try {
    return FindClassRegistration(progId);
  } catch (const ClassNotRegisteredError& error) {
    throw ClassNotRegisteredError(Format(
        Tr("CAD プログラムのクラスが登録されていません。CAD プログラムを登録する (hollowtype-cadhost --register) か、"
           "環境変数 HOLLOWTYPE_CAD_PROGID で登録済みの ProgID を指定してください。({1})"),
        {error.what()}));
  }
}

}  // namespace

bool BusCadConnection::IsAutoCadRunning() { return IsClassRunning(Registration(progId_)); }

std::unique_ptr<CadApplication> BusCadConnection::AttachToAutoCad() {
  const ClassRegistration registration = Registration(progId_);
  const std::optional<RunningObject> running = FindRunningObject(registration);
  if (!running) {
    throw AutomationError(automation::kNoObjectError, Format(Tr("{1} は起動していません"), {registration.progId}));
  }
  // The drawing is the user's own: a program of another user that took the
  // class's name (on a bus that lets other users in) is not talked to. The
  // user is checked once, here; every later call goes to the very connection
  // checked, and fails once it has gone, whoever owns the name then.
  if (running->user && *running->user != static_cast<unsigned>(::getuid())) {
    throw AutomationError(automation::kAccessDeniedError,
                          Format(Tr("{1} を持っているプログラムは別のユーザー ({2}) のものなので、接続しません。"),
                                 {registration.busName, std::to_string(*running->user)}));
  }
  return std::make_unique<BusApplication>(ApplicationOf(*running));
}

}  // namespace hollowtype
