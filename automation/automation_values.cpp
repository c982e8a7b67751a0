#include "automation/automation_values.h"

#include <charconv>

namespace hollowtype {
namespace {

std::string RealText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string AutomationValueText(const AutomationValue& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(double number) const { return RealText(number); }
    std::string operator()(const std::vector<double>& numbers) const {
      std::string text;
      for (double number : numbers) text += (text.empty() ? "" : ",") + RealText(number);
      return text;
    }
  };
  return std::visit(Visitor{}, value);
}

std::string SignatureOf(const CallValues& values) {
  static constexpr char kLetters[] = "sbnixdov";  // in the order of CallValue's types
  std::string signature;
  for (const CallValue& value : values) signature += kLetters[value.index()];
  return signature;
}

}  // namespace hollowtype
