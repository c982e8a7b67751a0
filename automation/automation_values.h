#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "text/program_error.h"

namespace hollowtype {

// A variant as the automation interface passes it: text, a 32-bit integer,
// a real or an array of reals.
using AutomationValue = std::variant<std::string, std::int32_t, double, std::vector<double>>;

// The value as text (a system variable "converted to text"): integers in
// decimal, reals in the shortest form that reads back the same, arrays as
// their elements separated by commas.
std::string AutomationValueText(const AutomationValue& value);

// The font of a text style.
struct AutomationFont {
  std::string typeface;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
};

// An entity picked by the user and the point picked.
struct AutomationPick {
  std::int64_t objectId = 0;
  std::array<double, 3> point{};
};

// An object of the host, named by its path on the host's connection.
struct ObjectPath {
  std::string path;
  bool operator==(const ObjectPath&) const = default;
};

// One argument or result of a call, by its type on the channel: s text,
// b boolean, n 16-bit, i 32-bit and x 64-bit integer, d real, o an object,
// v a variant.
using CallValue =
    std::variant<std::string, bool, std::int16_t, std::int32_t, std::int64_t, double, ObjectPath, AutomationValue>;
using CallValues = std::vector<CallValue>;

// The type letters of values, as a signature ("sd", "o").
std::string SignatureOf(const CallValues& values);

// A failed automation call, with the description of the side that failed.
// `name` is the D-Bus error name (automation_protocol.h).
class AutomationError : public ProgramError {
 public:
  AutomationError(const std::string& name, const std::string& message)
      : ProgramError(ErrorKind::kIo, message), name_(name) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace hollowtype
