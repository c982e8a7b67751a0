#include "automation/automation_client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <climits>

#include "automation/automation_protocol.h"
#include "text/messages.h"

namespace hollowtype {

using namespace automation;

// The host's connection: its bus name on the session bus.
class AutomationChannel {
 public:
  explicit AutomationChannel(QString service) : bus_(SessionBus()), service_(std::move(service)) {}

  static QDBusConnection SessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      throw AutomationError(kFailedError, Format(Tr("D-Bus のセッションバスに接続できません: {1}"),
                                                 {bus.lastError().message().toStdString()}));
    }
    return bus;
  }

  // Calls a method and checks the reply's signature; `timeout` in
  // milliseconds, INT_MAX for a call that waits for the user.
  QVariantList Call(const std::string& path, const char* interface, const char* member, const QVariantList& in,
                    const char* outSignature, int timeout = -1) const {
    QDBusMessage call = QDBusMessage::createMethodCall(service_, QString::fromStdString(path), QLatin1String(interface),
                                                       QLatin1String(member));
    call.setArguments(in);
    const QDBusMessage reply = bus_.call(call, QDBus::Block, timeout);
    if (reply.type() == QDBusMessage::ErrorMessage) {
      throw AutomationError(reply.errorName().toStdString(), reply.errorMessage().toStdString());
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String(outSignature)) {
      throw AutomationError(
          kFailedError, Format(Tr("{1} の応答の型が違います (\"{2}\")"), {member, reply.signature().toStdString()}));
    }
    return reply.arguments();
  }

 private:
  QDBusConnection bus_;
  QString service_;
};

namespace {

std::string PathOf(const QVariant& value) { return qvariant_cast<QDBusObjectPath>(value).path().toStdString(); }
QVariant Variant(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

AutomationValue FromDBus(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString: return value.toString().toStdString();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong: return static_cast<std::int32_t>(value.toLongLong());
    case QMetaType::Bool: return value.toBool() ? std::int32_t{-1} : std::int32_t{0};
    default: break;
  }
  if (value.canConvert<QDBusArgument>()) {
    std::vector<double> numbers;
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
    argument.beginArray();
    while (!argument.atEnd()) {
      double number = 0;
      argument >> number;
      numbers.push_back(number);
    }
    argument.endArray();
    return numbers;
  }
  return value.toString().toStdString();
}

}  // namespace

RemoteObject::RemoteObject(std::shared_ptr<AutomationChannel> channel, std::string path)
    : channel_(std::move(channel)), path_(std::move(path)) {}

std::int16_t RemoteState::IsQuiescent() const {
  return static_cast<std::int16_t>(channel_->Call(path_, kStateInterface, "IsQuiescent", {}, "n")[0].toInt());
}

std::string RemoteBlock::Name() const {
  return channel_->Call(path_, kBlockInterface, "Name", {}, "s")[0].toString().toStdString();
}

void RemoteBlock::Delete() const { channel_->Call(path_, kBlockInterface, "Delete", {}, ""); }

std::string RemoteTextStyle::Name() const {
  return channel_->Call(path_, kTextStyleInterface, "Name", {}, "s")[0].toString().toStdString();
}

AutomationFont RemoteTextStyle::GetFont() const {
  const QVariantList out = channel_->Call(path_, kTextStyleInterface, "GetFont", {}, "sbbii");
  return {out[0].toString().toStdString(), out[1].toBool(), out[2].toBool(), out[3].toInt(), out[4].toInt()};
}

std::int32_t RemoteBlocks::Count() const {
  return channel_->Call(path_, kCollectionInterface, "Count", {}, "i")[0].toInt();
}

RemoteBlock RemoteBlocks::Item(std::int32_t index) const {
  return {channel_, PathOf(channel_->Call(path_, kCollectionInterface, "Item", {Variant(index)}, "o")[0])};
}

RemoteBlock RemoteBlocks::Item(const std::string& name) const {
  return {channel_,
          PathOf(channel_->Call(path_, kCollectionInterface, "Item", {Variant(QString::fromStdString(name))}, "o")[0])};
}

std::int32_t RemoteTextStyles::Count() const {
  return channel_->Call(path_, kCollectionInterface, "Count", {}, "i")[0].toInt();
}

RemoteTextStyle RemoteTextStyles::Item(std::int32_t index) const {
  return {channel_, PathOf(channel_->Call(path_, kCollectionInterface, "Item", {Variant(index)}, "o")[0])};
}

RemoteTextStyle RemoteTextStyles::Item(const std::string& name) const {
  return {channel_,
          PathOf(channel_->Call(path_, kCollectionInterface, "Item", {Variant(QString::fromStdString(name))}, "o")[0])};
}

std::string RemoteEntity::ObjectName() const {
  return channel_->Call(path_, kEntityInterface, "ObjectName", {}, "s")[0].toString().toStdString();
}
void RemoteEntity::Delete() const { channel_->Call(path_, kEntityInterface, "Delete", {}, ""); }
std::int64_t RemoteEntity::ObjectID() const {
  return channel_->Call(path_, kEntityInterface, "ObjectID", {}, "x")[0].toLongLong();
}
std::string RemoteEntity::Layer() const {
  return channel_->Call(path_, kEntityInterface, "Layer", {}, "s")[0].toString().toStdString();
}
std::string RemoteEntity::TextString() const {
  return channel_->Call(path_, kTextInterface, "TextString", {}, "s")[0].toString().toStdString();
}
std::string RemoteEntity::StyleName() const {
  return channel_->Call(path_, kTextInterface, "StyleName", {}, "s")[0].toString().toStdString();
}
double RemoteEntity::Height() const { return channel_->Call(path_, kTextInterface, "Height", {}, "d")[0].toDouble(); }
double RemoteEntity::Rotation() const {
  return channel_->Call(path_, kTextInterface, "Rotation", {}, "d")[0].toDouble();
}
double RemoteEntity::ScaleFactor() const {
  return channel_->Call(path_, kTextInterface, "ScaleFactor", {}, "d")[0].toDouble();
}
double RemoteEntity::ObliqueAngle() const {
  return channel_->Call(path_, kTextInterface, "ObliqueAngle", {}, "d")[0].toDouble();
}
std::array<double, 3> RemoteEntity::InsertionPoint() const {
  const QVariantList out = channel_->Call(path_, kTextInterface, "InsertionPoint", {}, "ddd");
  return {out[0].toDouble(), out[1].toDouble(), out[2].toDouble()};
}
std::int32_t RemoteEntity::TextGenerationFlag() const {
  return channel_->Call(path_, kTextInterface, "TextGenerationFlag", {}, "i")[0].toInt();
}

RemotePick RemoteUtility::GetEntity(const std::string& prompt) const {
  const QVariantList out =
      channel_->Call(path_, kUtilityInterface, "GetEntity", {Variant(QString::fromStdString(prompt))}, "oddd", INT_MAX);
  return {{channel_, PathOf(out[0])}, {out[1].toDouble(), out[2].toDouble(), out[3].toDouble()}};
}

AutomationValue RemoteDocument::GetVariable(const std::string& name) const {
  const QVariantList out =
      channel_->Call(path_, kDocumentInterface, "GetVariable", {QString::fromStdString(name)}, "v");
  return FromDBus(qvariant_cast<QDBusVariant>(out[0]).variant());
}

void RemoteDocument::SendCommand(const std::string& command) const {
  channel_->Call(path_, kDocumentInterface, "SendCommand", {QString::fromStdString(command)}, "");
}

RemoteUtility RemoteDocument::Utility() const {
  return {channel_, PathOf(channel_->Call(path_, kDocumentInterface, "Utility", {}, "o")[0])};
}

RemoteEntity RemoteDocument::ObjectIdToObject(std::int64_t objectId) const {
  return {channel_, PathOf(channel_->Call(path_, kDocumentInterface, "ObjectIdToObject",
                                          {QVariant::fromValue<qint64>(objectId)}, "o")[0])};
}

RemoteBlocks RemoteDocument::Blocks() const {
  return {channel_, PathOf(channel_->Call(path_, kDocumentInterface, "Blocks", {}, "o")[0])};
}

RemoteTextStyles RemoteDocument::TextStyles() const {
  return {channel_, PathOf(channel_->Call(path_, kDocumentInterface, "TextStyles", {}, "o")[0])};
}

RemoteDocument RemoteApplication::ActiveDocument() const {
  return {channel_, PathOf(channel_->Call(path_, kApplicationInterface, "ActiveDocument", {}, "o")[0])};
}

std::int64_t RemoteApplication::MainWindowHandle() const {
  return channel_->Call(path_, kApplicationInterface, "MainWindowHandle", {}, "x")[0].toLongLong();
}

void RemoteApplication::BringToForeground(std::int64_t window) const {
  channel_->Call(path_, kApplicationInterface, "BringToForeground", {QVariant::fromValue<qint64>(window)}, "");
}

RemoteState RemoteApplication::GetAcadState() const {
  return {channel_, PathOf(channel_->Call(path_, kApplicationInterface, "GetAcadState", {}, "o")[0])};
}

bool IsClassRunning(const ClassRegistration& registration) {
  QDBusConnection bus = AutomationChannel::SessionBus();
  const auto owned = bus.interface()->isServiceRegistered(QString::fromStdString(registration.busName));
  if (!owned.isValid()) throw AutomationError(kFailedError, owned.error().message().toStdString());
  return owned.value();
}

std::optional<unsigned> RunningObjectUser(const ClassRegistration& registration) {
  QDBusConnection bus = AutomationChannel::SessionBus();
  const QDBusReply<uint> user = bus.interface()->serviceUid(QString::fromStdString(registration.busName));
  if (!user.isValid()) return std::nullopt;
  return user.value();
}

RemoteApplication AttachToRunningObject(const ClassRegistration& registration) {
  if (!IsClassRunning(registration)) {
    throw AutomationError(kNoObjectError, Format(Tr("{1} は起動していません"), {registration.progId}));
  }
  return {std::make_shared<AutomationChannel>(QString::fromStdString(registration.busName)), kApplicationPath};
}

}  // namespace hollowtype
