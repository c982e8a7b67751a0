#include "automation/dbus_values.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace hollowtype::automation {
namespace {

QVariant InnerToDBus(const AutomationValue& value) {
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

QVariant ToDBus(const CallValue& value) {
  struct Visitor {
    QVariant operator()(const std::string& text) const { return QString::fromStdString(text); }
    QVariant operator()(bool flag) const { return flag; }
    QVariant operator()(std::int16_t number) const { return QVariant::fromValue<short>(number); }
    QVariant operator()(std::int32_t number) const { return QVariant::fromValue<int>(number); }
    QVariant operator()(std::int64_t number) const { return QVariant::fromValue<qlonglong>(number); }
    QVariant operator()(double number) const { return number; }
    QVariant operator()(const ObjectPath& object) const {
      return QVariant::fromValue(QDBusObjectPath(QString::fromStdString(object.path)));
    }
    QVariant operator()(const AutomationValue& inner) const {
      return QVariant::fromValue(QDBusVariant(InnerToDBus(inner)));
    }
  };
  return std::visit(Visitor{}, value);
}

// The value inside a variant: text, an integer, a real or an array of reals.
std::optional<AutomationValue> InnerFromDBus(const QVariant& value) {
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
  if (!value.canConvert<QDBusArgument>()) return std::nullopt;
  const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
  if (argument.currentSignature() != QLatin1String("ad")) return std::nullopt;
  std::vector<double> numbers;
  argument.beginArray();
  while (!argument.atEnd()) {
    double number = 0;
    argument >> number;
    numbers.push_back(number);
  }
  argument.endArray();
  return numbers;
}

std::optional<CallValue> FromDBus(const QVariant& value, char letter) {
  switch (letter) {
    case 's':
      if (value.typeId() != QMetaType::QString) break;
      return value.toString().toStdString();
    case 'b':
      if (value.typeId() != QMetaType::Bool) break;
      return value.toBool();
    case 'n':
      if (value.typeId() != QMetaType::Short) break;
      return static_cast<std::int16_t>(value.value<short>());
    case 'i':
      if (value.typeId() != QMetaType::Int) break;
      return static_cast<std::int32_t>(value.toInt());
    case 'x':
      if (value.typeId() != QMetaType::LongLong) break;
      return static_cast<std::int64_t>(value.toLongLong());
    case 'd':
      if (value.typeId() != QMetaType::Double) break;
      return value.toDouble();
    case 'o':
      if (!value.canConvert<QDBusObjectPath>()) break;
      return ObjectPath{qvariant_cast<QDBusObjectPath>(value).path().toStdString()};
    case 'v': {
      if (!value.canConvert<QDBusVariant>()) break;
      std::optional<AutomationValue> inner = InnerFromDBus(qvariant_cast<QDBusVariant>(value).variant());
      if (!inner) break;
      return CallValue(std::move(*inner));
    }
    default: break;
  }
  return std::nullopt;
}

}  // namespace

QVariantList ToDBus(const CallValues& values) {
  QVariantList list;
  for (const CallValue& value : values) list.push_back(ToDBus(value));
  return list;
}

std::optional<CallValues> FromDBus(const QVariantList& arguments, std::string_view signature) {
  if (static_cast<std::size_t>(arguments.size()) != signature.size()) return std::nullopt;
  CallValues values;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    std::optional<CallValue> value = FromDBus(arguments[static_cast<qsizetype>(i)], signature[i]);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}

}  // namespace hollowtype::automation
