#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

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

// The properties of a single-line text, angles in radians.
struct AutomationText {
  std::string textString;
  std::string styleName;
  double height = 0;
  double rotation = 0;
  double scaleFactor = 1;
  double obliqueAngle = 0;
  std::array<double, 3> insertionPoint{};
  std::int32_t generationFlags = 0;
};

// An entity picked by the user and the point picked.
struct AutomationPick {
  std::int64_t objectId = 0;
  std::array<double, 3> point{};
};

// A failed automation call, with the description of the side that failed.
// `name` is the D-Bus error name (automation_protocol.h).
class AutomationError : public std::runtime_error {
 public:
  AutomationError(const std::string& name, const std::string& message) : std::runtime_error(message), name_(name) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace hollowtype
