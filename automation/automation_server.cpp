#include "automation/automation_server.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QHash>
#include <functional>
#include <memory>

#include "automation/automation_caller_check.h"
#include "automation/automation_members.h"
#include "automation/automation_protocol.h"
#include "automation/dbus_values.h"

namespace hollowtype {
namespace {

using namespace automation;
using namespace automation::members;

// The object a path names: its kind and, for blocks, styles and entities, its key.
struct Target {
  ObjectKind kind = ObjectKind::kApplication;
  std::int64_t key = 0;
};

std::string ChildPath(const char* parent, std::int64_t key) { return std::string(parent) + '/' + std::to_string(key); }

ObjectPath Object(const char* path) { return {path}; }
ObjectPath Child(const char* parent, std::int64_t key) { return {ChildPath(parent, key)}; }

// What the host answers to a member, from its handler. The pick, which
// answers later, is not among them.
using Answer = CallValues (*)(AutomationHandler& handler, const Target& target, const CallValues& in);

struct MemberAnswer {
  const Member* member;
  Answer answer;
};

std::uint32_t Key(const Target& target) { return static_cast<std::uint32_t>(target.key); }

// The collection item of a variant index (0-based integer) or name.
std::optional<std::uint32_t> Item(AutomationHandler& handler, bool blocks, const AutomationValue& index) {
  if (const auto* name = std::get_if<std::string>(&index)) {
    return blocks ? handler.BlockNamed(*name) : handler.TextStyleNamed(*name);
  }
  const auto* number = std::get_if<std::int32_t>(&index);
  if (!number) throw AutomationError(kFailedError, "Item の引数は 0 から始まる番号か名前です");
  return blocks ? handler.BlockAt(*number) : handler.TextStyleAt(*number);
}

CallValues ItemPath(AutomationHandler& handler, bool blocks, const CallValues& in) {
  const AutomationValue& index = std::get<AutomationValue>(in.at(0));
  const std::optional<std::uint32_t> item = Item(handler, blocks, index);
  if (!item) throw AutomationError(kFailedError, "コレクションにその項目はありません: " + AutomationValueText(index));
  return {Child(blocks ? kBlocksPath : kTextStylesPath, *item)};
}

const MemberAnswer kAnswers[] = {
    {&kActiveDocument,
     [](AutomationHandler&, const Target&, const CallValues&) -> CallValues { return {Object(kDocumentPath)}; }},
    {&kMainWindowHandle,
     [](AutomationHandler& h, const Target&, const CallValues&) -> CallValues { return {h.MainWindowHandle()}; }},
    {&kBringToForeground,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues {
       h.BringToForeground(std::get<std::int64_t>(in.at(0)));
       return {};
     }},
    {&kGetAcadState,
     [](AutomationHandler&, const Target&, const CallValues&) -> CallValues { return {Object(kStatePath)}; }},
    {&kIsQuiescent,
     [](AutomationHandler& h, const Target&, const CallValues&) -> CallValues {
       return {std::int16_t{h.IsQuiescent() ? kVariantTrue : kVariantFalse}};
     }},
    {&kGetVariable,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues {
       return {h.GetVariable(std::get<std::string>(in.at(0)))};
     }},
    {&kSendCommand,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues {
       h.SendCommand(std::get<std::string>(in.at(0)));
       return {};
     }},
    {&kUtility,
     [](AutomationHandler&, const Target&, const CallValues&) -> CallValues { return {Object(kUtilityPath)}; }},
    {&kObjectIdToObject,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues {
       const std::int64_t id = std::get<std::int64_t>(in.at(0));
       if (!h.HasEntity(id)) {
         throw AutomationError(kNoObjectError, "オブジェクト ID " + std::to_string(id) + " の図形はありません");
       }
       return {Child(kEntitiesPath, id)};
     }},
    {&kBlocks,
     [](AutomationHandler&, const Target&, const CallValues&) -> CallValues { return {Object(kBlocksPath)}; }},
    {&kTextStyles,
     [](AutomationHandler&, const Target&, const CallValues&) -> CallValues { return {Object(kTextStylesPath)}; }},
    {&kBlocksCount,
     [](AutomationHandler& h, const Target&, const CallValues&) -> CallValues { return {h.BlockCount()}; }},
    {&kBlocksItem,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues { return ItemPath(h, true, in); }},
    {&kTextStylesCount,
     [](AutomationHandler& h, const Target&, const CallValues&) -> CallValues { return {h.TextStyleCount()}; }},
    {&kTextStylesItem,
     [](AutomationHandler& h, const Target&, const CallValues& in) -> CallValues { return ItemPath(h, false, in); }},
    {&kBlockName,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues {
       return {h.BlockName(Key(t)).value_or("")};
     }},
    {&kBlockDelete,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues {
       h.DeleteBlock(Key(t));
       return {};
     }},
    {&kTextStyleName,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues {
       return {h.TextStyleName(Key(t)).value_or("")};
     }},
    {&kGetFont,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues {
       const AutomationFont font = h.TextStyleFont(Key(t));
       return {font.typeface, font.bold, font.italic, font.charset, font.pitchAndFamily};
     }},
    {&kObjectName,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues { return {h.EntityClassName(t.key)}; }},
    {&kEntityDelete,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues {
       h.DeleteEntity(t.key);
       return {};
     }},
    {&kObjectID, [](AutomationHandler&, const Target& t, const CallValues&) -> CallValues { return {t.key}; }},
    {&kLayer,
     [](AutomationHandler& h, const Target& t, const CallValues&) -> CallValues { return {h.EntityLayer(t.key)}; }},
};

// The answer to a member: its own, or a text property read from the record.
CallValues AnswerTo(AutomationHandler& handler, const Member& member, const Target& target, const CallValues& in) {
  for (const MemberAnswer& answer : kAnswers) {
    if (answer.member == &member) return answer.answer(handler, target, in);
  }
  if (const TextProperty* property = TextPropertyOf(member)) return property->fromRecord(handler.TextOf(target.key));
  throw AutomationError(kFailedError, std::string("メソッド ") + member.name + " には答えられません");
}

// Introspection data of one member, with argument names a0, a1, …
QString MemberXml(const Member& member) {
  QString xml = QStringLiteral("    <method name=\"%1\">\n").arg(QLatin1String(member.name));
  const auto arguments = [&](const char* signature, const char* direction) {
    int i = 0;
    for (const char* c = signature; *c; ++c, ++i) {
      xml += QStringLiteral("      <arg name=\"a%1\" type=\"%2\" direction=\"%3\"/>\n")
                 .arg(i)
                 .arg(QChar::fromLatin1(*c))
                 .arg(QLatin1String(direction));
    }
  };
  arguments(member.in, "in");
  arguments(member.out, "out");
  return xml + QStringLiteral("    </method>\n");
}

class AutomationObjects final : public QDBusVirtualObject {
 public:
  AutomationObjects(AutomationHandler& handler, const QDBusConnection& bus)
      : handler_(handler), callers_(QString(), bus, QDBusServiceWatcher::WatchForUnregistration) {
    QObject::connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, &callers_,
                     [this](const QString& caller) { CallerLeft(caller); });
  }

  QString introspect(const QString& path) const override {
    const std::optional<Target> target = Resolve(path, false);
    if (!target) return {};
    QString xml;
    const char* open = nullptr;
    for (const Member* member : AllMembers()) {
      if (member->object != target->kind) continue;
      if (!open || std::string_view(open) != member->interface) {
        if (open) xml += QStringLiteral("  </interface>\n");
        open = member->interface;
        xml += QStringLiteral("  <interface name=\"%1\">\n").arg(QLatin1String(open));
      }
      xml += MemberXml(*member);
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
    const std::optional<Target> target = Resolve(message.path(), true);
    if (!target) {
      return Fail(message, connection, kNoObjectError,
                  "オブジェクト " + message.path().toStdString() + " はありません");
    }
    const Member* member = Find(target->kind, message.interface(), message.member());
    if (!member) {
      return Fail(message, connection, kFailedError, "メソッド " + message.member().toStdString() + " はありません");
    }
    const std::optional<CallValues> in = FromDBus(message.arguments(), member->in);
    if (message.signature() != QLatin1String(member->in) || !in) {
      return Fail(message, connection, kFailedError,
                  message.member().toStdString() + " の引数の型が違います (期待 \"" + member->in + "\", 実際 \"" +
                      message.signature().toStdString() + "\")");
    }
    try {
      if (member == &kGetEntity) {
        PickEntity(std::get<AutomationValue>(in->at(0)), message, connection);
      } else {
        connection.send(message.createReply(ToDBus(AnswerTo(handler_, *member, *target, *in))));
      }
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

  static const Member* Find(ObjectKind kind, const QString& interface, const QString& name) {
    for (const Member* member : AllMembers()) {
      if (member->object == kind && name == QLatin1String(member->name) &&
          (interface.isEmpty() || interface == QLatin1String(member->interface))) {
        return member;
      }
    }
    return nullptr;
  }

  std::optional<Target> Resolve(const QString& path, bool mustExist) const {
    using enum ObjectKind;
    static const std::pair<const char*, ObjectKind> fixed[] = {
        {kApplicationPath, kApplication}, {kStatePath, kState},   {kDocumentPath, kDocument},
        {kUtilityPath, kUtility},         {kBlocksPath, kBlocks}, {kTextStylesPath, kTextStyles}};
    for (const auto& [fixedPath, kind] : fixed) {
      if (path == QLatin1String(fixedPath)) return Target{kind, 0};
    }
    static const std::pair<const char*, ObjectKind> children[] = {
        {kBlocksPath, kBlock}, {kTextStylesPath, kTextStyle}, {kEntitiesPath, kEntity}};
    for (const auto& [parent, kind] : children) {
      const QString prefix = QLatin1String(parent) + '/';
      if (!path.startsWith(prefix)) continue;
      bool ok = false;
      const qint64 key = path.mid(prefix.size()).toLongLong(&ok);
      if (!ok || key < 0) return std::nullopt;
      if (mustExist && !Exists(kind, key)) return std::nullopt;
      return Target{kind, key};
    }
    return std::nullopt;
  }

  bool Exists(ObjectKind kind, std::int64_t key) const {
    switch (kind) {
      case ObjectKind::kBlock:
        return key <= 0xFFFFFFFF && handler_.BlockName(static_cast<std::uint32_t>(key)).has_value();
      case ObjectKind::kTextStyle:
        return key <= 0xFFFFFFFF && handler_.TextStyleName(static_cast<std::uint32_t>(key)).has_value();
      case ObjectKind::kEntity: return handler_.HasEntity(key);
      default: return true;
    }
  }

  // The pick waits for the user without holding up the event loop: the
  // reply goes out when the handler has the answer. A caller that leaves the
  // bus meanwhile waits no more, and its pick is withdrawn.
  void PickEntity(const AutomationValue& prompt, const QDBusMessage& message, const QDBusConnection& connection) {
    message.setDelayedReply(true);
    const QString caller = message.service();
    auto answered = std::make_shared<bool>(false);
    pick_ = {caller, answered};
    callers_.addWatchedService(caller);
    QDBusMessage pending = message;
    QDBusConnection bus = connection;
    handler_.GetEntity(
        AutomationValueText(prompt),
        [this, pending, bus, answered, caller](const AutomationPick* pick, const AutomationError* error) mutable {
          if (*answered) return;
          *answered = true;
          callers_.removeWatchedService(caller);
          if (pick) {
            bus.send(pending.createReply(
                ToDBus({Child(kEntitiesPath, pick->objectId), pick->point[0], pick->point[1], pick->point[2]})));
          } else {
            bus.send(pending.createErrorReply(QString::fromStdString(error->Name()), QString::fromUtf8(error->what())));
          }
        });
    // The caller may have left before the watch began.
    const QDBusReply<bool> present = bus.interface()->isServiceRegistered(caller);
    if (present.isValid() && !present.value()) CallerLeft(caller);
  }

  void CallerLeft(const QString& caller) {
    if (caller != pick_.caller || !pick_.answered || *pick_.answered) return;
    *pick_.answered = true;
    callers_.removeWatchedService(caller);
    handler_.WithdrawPick();
  }

  // The pick under way: who asked for it, and whether it is done with.
  struct Pick {
    QString caller;
    std::shared_ptr<bool> answered;
  };

  AutomationHandler& handler_;
  QHash<QString, unsigned> uids_;
  QDBusServiceWatcher callers_;
  Pick pick_;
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
  s.objects = std::make_unique<AutomationObjects>(handler, s.bus);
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
