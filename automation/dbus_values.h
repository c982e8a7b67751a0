#pragma once

#include <QVariant>
#include <optional>
#include <string_view>

#include "automation/automation_values.h"

namespace hollowtype::automation {

// Values of calls on the channel as Qt's D-Bus binding passes them, both
// ways, for the client and the host's server alike.
QVariantList ToDBus(const CallValues& values);

// `arguments` read as the type letters of `signature` (CallValue); nullopt
// when one is not of its type.
std::optional<CallValues> FromDBus(const QVariantList& arguments, std::string_view signature);

}  // namespace hollowtype::automation
