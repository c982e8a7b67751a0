#include "automation/automation_server.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <functional>
#include <vector>

#include "automation/automation_caller_check.h"
#include "automation/automation_protocol.h"

namespace hollowtype {
namespace {

using namespace automation;

enum class Kind { Application, State, Document, Utility, Blocks, TextStyles, Block, TextStyle, Entity, None };

// The object a path names: its kind and, for blocks, styles and entities, its key.
struct Target {
  Kind kind = Kind::None;
  qint64 key = 0;
};

struct Method {
  Kind kind;
  const char* interface;
  const char* member;
  const char* in;   // D-Bus signature of the arguments
  const char* out;  // of the reply
};

constexpr Method kMethods[] = {
    {Kind::Application, kApplicationInterface, "ActiveDocument", "", "o"},
    {Kind::Application, kApplicationInterface, "MainWindowHandle", "", "x"},
    {Kind::Application, kApplicationInterface, "BringToForeground", "x", ""},
    {Kind::Application, kApplicationInterface, "GetAcadState", "", "o"},
    {Kind::State, kStateInterface, "IsQuiescent", "", "n"},
    {Kind::Document, kDocumentInterface, "GetVariable", "s", "v"},
    {Kind::Document, kDocumentInterface, "SendCommand", "s", ""},
    {Kind::Document, kDocumentInterface, "Utility", "", "o"},
    {Kind::Document, kDocumentInterface, "ObjectIdToObject", "x", "o"},
    {Kind::Document, kDocumentInterface, "Blocks", "", "o"},
    {Kind::Document, kDocumentInterface, "TextStyles", "", "o"},
    {Kind::Utility, kUtilityInterface, "GetEntity", "v", "oddd"},
    {Kind::Blocks, kCollectionInterface, "Count", "", "i"},
    {Kind::Blocks, kCollectionInterface, "Item", "v", "o"},
    {Kind::TextStyles, kCollectionInterface, "Count", "", "i"},
    {Kind::TextStyles, kCollectionInterface, "Item", "v", "o"},
    {Kind::Block, kBlockInterface, "Name", "", "s"},
    {Kind::Block, kBlockInterface, "Delete", "", ""},
    {Kind::TextStyle, kTextStyleInterface, "Name", "", "s"},
    {Kind::TextStyle, kTextStyleInterface, "GetFont", "", "sbbii"},
    {Kind::Entity, kEntityInterface, "ObjectName", "", "s"},
    {Kind::Entity, kEntityInterface, "Delete", "", ""},
    {Kind::Entity, kEntityInterface, "ObjectID", "", "x"},
    {Kind::Entity, kEntityInterface, "Layer", "", "s"},
    {Kind::Entity, kTextInterface, "TextString", "", "s"},
    {Kind::Entity, kTextInterface, "StyleName", "", "s"},
    {Kind::Entity, kTextInterface, "Height", "", "d"},
    {Kind::Entity, kTextInterface, "Rotation", "", "d"},
    {Kind::Entity, kTextInterface, "ScaleFactor", "", "d"},
    {Kind::Entity, kTextInterface, "ObliqueAngle", "", "d"},
    {Kind::Entity, kTextInterface, "InsertionPoint", "", "ddd"},
    {Kind::Entity, kTextInterface, "TextGenerationFlag", "", "i"},
};

QString ChildPath(const char* parent, qint64 key) { return QString::fromLatin1(parent) + '/' + QString::number(key); }

QVariant ToDBus(const AutomationValue& value) {
  struct Visitor {
    QVariant operator()(const std::string& text) const { return QString::fromStdString(text); }
    QVariant operator()(std::int32_t number) const { return number; }
    QVariant operator()(double number) const { return number; }
    QVariant operator()(const std::vector<double>& numbers) const {
      return QVariant::fromValue(QList<double>(numbers.begin(), numbers.end()));
    }
  };
  return std::visit(Visitor{}, value);
}

// Introspection data of one method, with argument names a0, a1, …
QString MethodXml(const Method& method) {
  QString xml = QStringLiteral("    <method name=\"%1\">\n").arg(QLatin1String(method.member));
  const auto arguments = [&](const char* signature, const char* direction) {
    int i = 0;
    for (const char* c = signature; *c; ++c, ++i) {
      xml += QStringLiteral("      <arg name=\"a%1\" type=\"%2\" direction=\"%3\"/>\n")
                 .arg(i)
                 .arg(QChar::fromLatin1(*c))
                 .arg(QLatin1String(direction));
    }
  };
  arguments(method.in, "in");
  arguments(method.out, "out");
  return xml + QStringLiteral("    </method>\n");
}

class AutomationObjects final : public QDBusVirtualObject {
 public:
  explicit AutomationObjects(AutomationHandler& handler) : handler_(handler) {}

  QString introspect(const QString& path) const override {
    const Target target = Resolve(path, false);
    QString xml;
    const char* open = nullptr;
    for (const Method& method : kMethods) {
      if (method.kind != target.kind) continue;
      if (!open || std::string_view(open) != method.interface) {
        if (open) xml += QStringLiteral("  </interface>\n");
        open = method.interface;
        xml += QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(open));
      }
      xml += MethodXml(method);
    }
    if (open) xml += QStringLiteral("  </interface>\n");
    return xml;
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    if (const auto refusal = CallerRefusal(CallerUid(message, connection), static_cast<unsigned>(::getuid()))) {
      connection.send(message.createErrorReply(kAccessDeniedError, QString::fromStdString(*refusal)));
      return true;
    }
    // Introspection and the other standard interfaces are Qt's to answer.
    if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus."))) return false;
    const Target target = Resolve(message.path(), true);
    const Method* method = Find(target.kind, message.interface(), message.member());
    if (target.kind == Kind::None)
      return Fail(message, connection, kNoObjectError,
                  "オブジェクト " + message.path().toStdString() + " はありません");
    if (!method) {
      return Fail(message, connection, kFailedError, "メソッド " + message.member().toStdString() + " はありません");
    }
    if (message.signature() != QLatin1String(method->in)) {
      return Fail(message, connection, kFailedError,
                  message.member().toStdString() + " の引数の型が違います (期待 \"" + method->in + "\", 実際 \"" +
                      message.signature().toStdString() + "\")");
    }
    try {
      Call(*method, target, message, connection);
    } catch (const AutomationError& error) {
      return Fail(message, connection, error.Name().c_str(), error.what());
    } catch (const std::exception& error) {
      return Fail(message, connection, kFailedError, error.what());
    }
    return true;
  }

 private:
  static bool Fail(const QDBusMessage& message, const QDBusConnection& connection, const char* name,
                   const std::string& text) {
    connection.send(message.createErrorReply(QLatin1String(name), QString::fromStdString(text)));
    return true;
  }

  std::optional<unsigned> CallerUid(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString sender = message.service();
    if (const auto known = uids_.constFind(sender); known != uids_.constEnd()) return *known;
    const QDBusReply<uint> uid = connection.interface()->serviceUid(sender);
    if (!uid.isValid()) return std::nullopt;
    uids_.insert(sender, uid.value());
    return uid.value();
  }

  static const Method* Find(Kind kind, const QString& interface, const QString& member) {
    for (const Method& method : kMethods) {
      if (method.kind == kind && member == QLatin1String(method.member) &&
          (interface.isEmpty() || interface == QLatin1String(method.interface))) {
        return &method;
      }
    }
    return nullptr;
  }

  Target Resolve(const QString& path, bool mustExist) const {
    static const std::pair<const char*, Kind> fixed[] = {
        {kApplicationPath, Kind::Application}, {kStatePath, Kind::State},   {kDocumentPath, Kind::Document},
        {kUtilityPath, Kind::Utility},         {kBlocksPath, Kind::Blocks}, {kTextStylesPath, Kind::TextStyles}};
    for (const auto& [fixedPath, kind] : fixed) {
      if (path == QLatin1String(fixedPath)) return {kind, 0};
    }
    static const std::pair<const char*, Kind> children[] = {
        {kBlocksPath, Kind::Block}, {kTextStylesPath, Kind::TextStyle}, {kEntitiesPath, Kind::Entity}};
    for (const auto& [parent, kind] : children) {
      const QString prefix = QLatin1String(parent) + '/';
      if (!path.startsWith(prefix)) continue;
      bool ok = false;
      const qint64 key = path.mid(prefix.size()).toLongLong(&ok);
      if (!ok || key < 0) return {};
      if (mustExist && !Exists(kind, key)) return {};
      return {kind, key};
    }
    return {};
  }

  bool Exists(Kind kind, qint64 key) const {
    switch (kind) {
      case Kind::Block: return key <= 0xFFFFFFFF && handler_.BlockName(static_cast<std::uint32_t>(key)).has_value();
      case Kind::TextStyle:
        return key <= 0xFFFFFFFF && handler_.TextStyleName(static_cast<std::uint32_t>(key)).has_value();
      case Kind::Entity: return handler_.HasEntity(key);
      default: return true;
    }
  }

  static QVariant Path(const char* parent, qint64 key) {
    return QVariant::fromValue(QDBusObjectPath(ChildPath(parent, key)));
  }
  static QVariant Path(const char* path) { return QVariant::fromValue(QDBusObjectPath(QLatin1String(path))); }

  // The collection item of a variant index (0-based integer) or name.
  std::optional<std::uint32_t> Item(Kind kind, const QVariant& index) {
    const bool blocks = kind == Kind::Blocks;
    if (index.typeId() == QMetaType::QString) {
      const std::string name = index.toString().toStdString();
      return blocks ? handler_.BlockNamed(name) : handler_.TextStyleNamed(name);
    }
    bool ok = false;
    const int number = index.toInt(&ok);
    if (!ok) throw AutomationError(kFailedError, "Item の引数は 0 から始まる番号か名前です");
    return blocks ? handler_.BlockAt(number) : handler_.TextStyleAt(number);
  }

  void Call(const Method& method, const Target& target, const QDBusMessage& message,
            const QDBusConnection& connection) {
    const std::string member = method.member;
    const QVariantList in = message.arguments();
    const auto reply = [&](QVariantList out) { connection.send(message.createReply(out)); };
    const std::uint32_t key = static_cast<std::uint32_t>(target.key);
    const qint64 id = target.key;

    switch (target.kind) {
      case Kind::Application:
        if (member == "ActiveDocument") return reply({Path(kDocumentPath)});
        if (member == "MainWindowHandle") return reply({QVariant::fromValue<qint64>(handler_.MainWindowHandle())});
        if (member == "BringToForeground") {
          handler_.BringToForeground(in[0].toLongLong());
          return reply({});
        }
        return reply({Path(kStatePath)});  // GetAcadState
      case Kind::State:
        return reply({QVariant::fromValue<short>(handler_.IsQuiescent() ? kVariantTrue : kVariantFalse)});
      case Kind::Document:
        if (member == "GetVariable") {
          return reply(
              {QVariant::fromValue(QDBusVariant(ToDBus(handler_.GetVariable(in[0].toString().toStdString()))))});
        }
        if (member == "SendCommand") {
          handler_.SendCommand(in[0].toString().toStdString());
          return reply({});
        }
        if (member == "Utility") return reply({Path(kUtilityPath)});
        if (member == "Blocks") return reply({Path(kBlocksPath)});
        if (member == "TextStyles") return reply({Path(kTextStylesPath)});
        if (!handler_.HasEntity(in[0].toLongLong())) {  // ObjectIdToObject
          throw AutomationError(kNoObjectError,
                                "オブジェクト ID " + std::to_string(in[0].toLongLong()) + " の図形はありません");
        }
        return reply({Path(kEntitiesPath, in[0].toLongLong())});
      case Kind::Utility: return PickEntity(message, connection);
      case Kind::Blocks:
      case Kind::TextStyles: {
        if (member == "Count")
          return reply({target.kind == Kind::Blocks ? handler_.BlockCount() : handler_.TextStyleCount()});
        const QVariant index = qvariant_cast<QDBusVariant>(in[0]).variant();
        const std::optional<std::uint32_t> item = Item(target.kind, index);
        if (!item)
          throw AutomationError(kFailedError, "コレクションにその項目はありません: " + index.toString().toStdString());
        return reply({Path(target.kind == Kind::Blocks ? kBlocksPath : kTextStylesPath, *item)});
      }
      case Kind::Block:
        if (member == "Name") return reply({QString::fromStdString(handler_.BlockName(key).value_or(""))});
        handler_.DeleteBlock(key);
        return reply({});
      case Kind::TextStyle: {
        if (member == "Name") return reply({QString::fromStdString(handler_.TextStyleName(key).value_or(""))});
        const AutomationFont font = handler_.TextStyleFont(key);
        return reply(
            {QString::fromStdString(font.typeface), font.bold, font.italic, font.charset, font.pitchAndFamily});
      }
      case Kind::Entity: return EntityCall(member, id, reply);
      case Kind::None: break;
    }
  }

  void EntityCall(const std::string& member, qint64 id, const std::function<void(QVariantList)>& reply) {
    if (member == "ObjectName") return reply({QString::fromStdString(handler_.EntityClassName(id))});
    if (member == "ObjectID") return reply({QVariant::fromValue<qint64>(id)});
    if (member == "Layer") return reply({QString::fromStdString(handler_.EntityLayer(id))});
    if (member == "Delete") {
      handler_.DeleteEntity(id);
      return reply({});
    }
    const AutomationText text = handler_.TextOf(id);
    if (member == "TextString") return reply({QString::fromStdString(text.textString)});
    if (member == "StyleName") return reply({QString::fromStdString(text.styleName)});
    if (member == "Height") return reply({text.height});
    if (member == "Rotation") return reply({text.rotation});
    if (member == "ScaleFactor") return reply({text.scaleFactor});
    if (member == "ObliqueAngle") return reply({text.obliqueAngle});
    if (member == "InsertionPoint")
      return reply({text.insertionPoint[0], text.insertionPoint[1], text.insertionPoint[2]});
    return reply({text.generationFlags});  // TextGenerationFlag
  }

  // The pick waits for the user without holding up the event loop: the
  // reply goes out when the handler has the answer.
  void PickEntity(const QDBusMessage& message, const QDBusConnection& connection) {
    const QVariant prompt = qvariant_cast<QDBusVariant>(message.arguments()[0]).variant();
    message.setDelayedReply(true);
    QDBusMessage pending = message;
    QDBusConnection bus = connection;
    handler_.GetEntity(prompt.toString().toStdString(), [pending, bus](const AutomationPick* pick,
                                                                       const AutomationError* error) mutable {
      if (pick) {
        bus.send(
            pending.createReply({Path(kEntitiesPath, pick->objectId), pick->point[0], pick->point[1], pick->point[2]}));
      } else {
        bus.send(pending.createErrorReply(QString::fromStdString(error->Name()), QString::fromUtf8(error->what())));
      }
    });
  }

  AutomationHandler& handler_;
  QHash<QString, unsigned> uids_;
};

}  // namespace

struct AutomationServer::State {
  QDBusConnection bus = QDBusConnection::sessionBus();
  QString busName;
  std::unique_ptr<AutomationObjects> objects;
};

AutomationServer::AutomationServer(AutomationHandler& handler, const ClassRegistration& registration)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (!s.bus.isConnected()) {
    throw AutomationError(kFailedError,
                          "D-Bus のセッションバスに接続できません: " + s.bus.lastError().message().toStdString());
  }
  s.objects = std::make_unique<AutomationObjects>(handler);
  if (!s.bus.registerVirtualObject(QLatin1String(kRootPath), s.objects.get(), QDBusConnection::SubPath)) {
    throw AutomationError(kFailedError, "オートメーションのオブジェクトを登録できません");
  }
  s.busName = QString::fromStdString(registration.busName);
  const auto answer = s.bus.interface()->registerService(s.busName, QDBusConnectionInterface::DontQueueService,
                                                         QDBusConnectionInterface::DontAllowReplacement);
  if (!answer.isValid() || answer.value() != QDBusConnectionInterface::ServiceRegistered) {
    s.bus.unregisterObject(QLatin1String(kRootPath), QDBusConnection::UnregisterTree);
    throw AutomationError(kFailedError, "バス名 " + registration.busName + " を取得できません (" + registration.progId +
                                            " の別のインスタンスが動いていませんか)");
  }
}

AutomationServer::~AutomationServer() {
  state_->bus.interface()->unregisterService(state_->busName);
  state_->bus.unregisterObject(QLatin1String(kRootPath), QDBusConnection::UnregisterTree);
}

}  // namespace hollowtype
