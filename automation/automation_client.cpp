#include "automation/automation_client.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <climits>

#include "automation/dbus_values.h"
#include "text/messages.h"

namespace hollowtype {

using namespace automation;

// The connection of one running host, by its unique bus name.
class AutomationChannel {
 public:
  explicit AutomationChannel(QString service) : bus_(SessionBus()), service_(std::move(service)) {}

  static QDBusConnection SessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      // Qt's own description is English and names its internals; the
      // message says what the user can check instead.
      throw AutomationError(kNoSessionBusError,
                            Tr("D-Bus のセッションバスに接続できません (環境変数 DBUS_SESSION_BUS_ADDRESS "
                               "のバスが動いているか確かめてください)。"));
    }
    return bus;
  }

  CallValues Call(const std::string& path, const Member& member, const CallValues& in) const {
    if (SignatureOf(in) != member.in) {
      throw std::logic_error(std::string(member.name) + ": arguments of the wrong types (" + SignatureOf(in) + ")");
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service_, QString::fromStdString(path),
                                                       QLatin1String(member.interface), QLatin1String(member.name));
    call.setArguments(ToDBus(in));
    // A pick waits for the user as long as it takes; everything else for the
    // bus's usual time.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, member.waitsForUser ? INT_MAX : -1);
    if (reply.type() == QDBusMessage::ErrorMessage) {
      throw AutomationError(reply.errorName().toStdString(), reply.errorMessage().toStdString());
    }
    std::optional<CallValues> out;
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String(member.out)) {
      out = FromDBus(reply.arguments(), member.out);
    }
    if (!out) {
      throw AutomationError(kFailedError, Format(Tr("{1} の応答の型が違います (\"{2}\")"),
                                                 {member.name, reply.signature().toStdString()}));
    }
    return std::move(*out);
  }

 private:
  QDBusConnection bus_;
  QString service_;
};

AutomationObject::AutomationObject(std::shared_ptr<const AutomationChannel> channel, std::string path)
    : channel_(std::move(channel)), path_(std::move(path)) {}

CallValues AutomationObject::Exchange(const Member& member, const CallValues& in) const {
  return channel_->Call(path_, member, in);
}

AutomationObject AutomationObject::Object(const ObjectPath& path) const { return {channel_, path.path}; }

bool IsClassRunning(const ClassRegistration& registration) {
  QDBusConnection bus = AutomationChannel::SessionBus();
  const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(QString::fromStdString(registration.busName));
  if (!owned.isValid()) {
    throw AutomationError(kFailedError,
                          Tr("D-Bus のセッションバスが、CAD プログラムが起動しているかどうかに答えません。"));
  }
  return owned.value();
}

std::optional<RunningObject> FindRunningObject(const ClassRegistration& registration) {
  QDBusConnection bus = AutomationChannel::SessionBus();
  const QDBusReply<QString> owner = bus.interface()->serviceOwner(QString::fromStdString(registration.busName));
  if (!owner.isValid()) {
    if (owner.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) return std::nullopt;
    throw AutomationError(owner.error().name().toStdString(), owner.error().message().toStdString());
  }
  RunningObject running{owner.value().toStdString(), std::nullopt};
  const QDBusReply<uint> user = bus.interface()->serviceUid(owner.value());
  if (user.isValid()) running.user = user.value();
  return running;
}

AutomationObject ApplicationOf(const RunningObject& running) {
  return {std::make_shared<const AutomationChannel>(QString::fromStdString(running.uniqueName)), kApplicationPath};
}

}  // namespace hollowtype
