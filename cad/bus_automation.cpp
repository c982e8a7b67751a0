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

class BusState final : public CadState {
 public:
  explicit BusState(RemoteState remote) : remote_(std::move(remote)) {}
  std::int16_t IsQuiescent() override {
    return Remote([&] { return remote_.IsQuiescent(); });
  }

 private:
  RemoteState remote_;
};

class BusBlock final : public CadBlock {
 public:
  explicit BusBlock(RemoteBlock remote) : remote_(std::move(remote)) {}
  std::string Name() override {
    return Remote([&] { return remote_.Name(); });
  }
  void Delete() override {
    Remote([&] { remote_.Delete(); });
  }

 private:
  RemoteBlock remote_;
};

class BusBlocks final : public CadBlocks {
 public:
  explicit BusBlocks(RemoteBlocks remote) : remote_(std::move(remote)) {}
  std::int32_t Count() override {
    return Remote([&] { return remote_.Count(); });
  }
  std::unique_ptr<CadBlock> Item(std::int32_t index) override {
    return std::make_unique<BusBlock>(Remote([&] { return remote_.Item(index); }));
  }

 private:
  RemoteBlocks remote_;
};

class BusTextStyle final : public CadTextStyle {
 public:
  explicit BusTextStyle(RemoteTextStyle remote) : remote_(std::move(remote)) {}
  std::string Name() override {
    return Remote([&] { return remote_.Name(); });
  }
  AutomationFont GetFont() override {
    return Remote([&] { return remote_.GetFont(); });
  }

 private:
  RemoteTextStyle remote_;
};

class BusTextStyles final : public CadTextStyles {
 public:
  explicit BusTextStyles(RemoteTextStyles remote) : remote_(std::move(remote)) {}
  std::int32_t Count() override {
    return Remote([&] { return remote_.Count(); });
  }
  std::unique_ptr<CadTextStyle> Item(std::int32_t index) override {
    return std::make_unique<BusTextStyle>(Remote([&] { return remote_.Item(index); }));
  }

 private:
  RemoteTextStyles remote_;
};

class BusText final : public CadText {
 public:
  explicit BusText(RemoteEntity remote) : remote_(std::move(remote)) {}
  std::int64_t ObjectID() override {
    return Remote([&] { return remote_.ObjectID(); });
  }
  std::string Layer() override {
    return Remote([&] { return remote_.Layer(); });
  }
  std::string TextString() override {
    return Remote([&] { return remote_.TextString(); });
  }
  std::string StyleName() override {
    return Remote([&] { return remote_.StyleName(); });
  }
  double Height() override {
    return Remote([&] { return remote_.Height(); });
  }
  double Rotation() override {
    return Remote([&] { return remote_.Rotation(); });
  }
  double ScaleFactor() override {
    return Remote([&] { return remote_.ScaleFactor(); });
  }
  double ObliqueAngle() override {
    return Remote([&] { return remote_.ObliqueAngle(); });
  }
  std::array<double, 3> InsertionPoint() override {
    return Remote([&] { return remote_.InsertionPoint(); });
  }
  std::int32_t TextGenerationFlag() override {
    return Remote([&] { return remote_.TextGenerationFlag(); });
  }

 private:
  RemoteEntity remote_;
};

class BusEntity final : public CadEntity {
 public:
  explicit BusEntity(RemoteEntity remote) : remote_(std::move(remote)) {}
  std::string ObjectName() override {
    return Remote([&] { return remote_.ObjectName(); });
  }
  void Delete() override {
    Remote([&] { remote_.Delete(); });
  }
  std::unique_ptr<CadText> AsText() override { return std::make_unique<BusText>(remote_); }

 private:
  RemoteEntity remote_;
};

class BusUtility final : public CadUtility {
 public:
  explicit BusUtility(RemoteUtility remote) : remote_(std::move(remote)) {}
  CadPick GetEntity(const std::string& prompt) override {
    RemotePick pick = Remote([&] { return remote_.GetEntity(prompt); });
    return {std::make_unique<BusEntity>(std::move(pick.entity)), pick.point};
  }

 private:
  RemoteUtility remote_;
};

class BusDocument final : public CadDocument {
 public:
  explicit BusDocument(RemoteDocument remote) : remote_(std::move(remote)) {}
  AutomationValue GetVariable(const std::string& name) override {
    return Remote([&] { return remote_.GetVariable(name); });
  }
  void SendCommand(const std::string& command) override {
    Remote([&] { remote_.SendCommand(command); });
  }
  std::unique_ptr<CadUtility> Utility() override {
    return std::make_unique<BusUtility>(Remote([&] { return remote_.Utility(); }));
  }
  std::unique_ptr<CadEntity> ObjectIdToObject(std::int64_t objectId) override {
    return std::make_unique<BusEntity>(Remote([&] { return remote_.ObjectIdToObject(objectId); }));
  }
  std::unique_ptr<CadBlocks> Blocks() override {
    return std::make_unique<BusBlocks>(Remote([&] { return remote_.Blocks(); }));
  }
  std::unique_ptr<CadTextStyles> TextStyles() override {
    return std::make_unique<BusTextStyles>(Remote([&] { return remote_.TextStyles(); }));
  }

 private:
  RemoteDocument remote_;
};

class BusApplication final : public CadApplication {
 public:
  explicit BusApplication(RemoteApplication remote) : remote_(std::move(remote)) {}
  std::unique_ptr<CadDocument> ActiveDocument() override {
    return std::make_unique<BusDocument>(Remote([&] { return remote_.ActiveDocument(); }));
  }
  std::int64_t MainWindowHandle() override {
    return Remote([&] { return remote_.MainWindowHandle(); });
  }
  void BringToForeground(std::int64_t window) override {
    Remote([&] { remote_.BringToForeground(window); });
  }
  std::unique_ptr<CadState> GetAcadState() override {
    return std::make_unique<BusState>(Remote([&] { return remote_.GetAcadState(); }));
  }

 private:
  RemoteApplication remote_;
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
  // The drawing is the user's own: a program of another user that took the
  // class's name (on a bus that lets other users in) is not talked to.
  const std::optional<unsigned> user = RunningObjectUser(registration);
  if (user && *user != static_cast<unsigned>(::getuid())) {
    throw AutomationError(automation::kAccessDeniedError,
                          Format(Tr("{1} を持っているプログラムは別のユーザー ({2}) のものなので、接続しません。"),
                                 {registration.busName, std::to_string(*user)}));
  }
  return std::make_unique<BusApplication>(AttachToRunningObject(registration));
}

}  // namespace hollowtype
