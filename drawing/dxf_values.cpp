/*
 * Looks groups up within a record and converts their values to numbers and back. The lookups
 * return nullptr for a missing group and the readers take that pointer as it is, so the two chain
 * without a check between them. A reader accepts a value only when the whole trimmed text is used
 * up, so "12abc" gives nullopt and not 12.
 */
#include "drawing/dxf_values.h"

#include <charconv>
#include <cmath>

namespace hollowtype {

const DxfGroup* FindGroupOfCode(const std::vector<DxfGroup>& groups, GroupSpan record, int code) {
  bool inBraces = false;
  // Starts past the record's own first group, whose code 0 would end the search at once.
  for (std::size_t at = record.begin + 1; at < record.end; ++at) {
    const DxfGroup& group = groups[at];
    if (group.code == dxf::structure::kExtendedData.code || group.code == dxf::structure::kType.code) break;
    if (group.code == dxf::structure::kApplicationGroup.code) {
      // A value starting with '{' opens a braced part and any other value of this code closes it;
      // nesting is not tracked.
      inBraces = !group.TrimmedValue().empty() && group.TrimmedValue().front() == '{';
      continue;
    }
    if (!inBraces && group.code == code) return &group;
  }
  return nullptr;
}

const DxfGroup* FindGroup(const std::vector<DxfGroup>& groups, GroupSpan record, const GroupDef& group) {
  return FindGroupOfCode(groups, record, group.code);
}

std::optional<double> RealValue(const DxfGroup* group) {
  if (!group) return std::nullopt;
  return RealValue(group->Value());
}

std::optional<double> RealValue(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars takes a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> IntegerValue(const DxfGroup* group) {
  if (!group) return std::nullopt;
  return IntegerValue(group->Value());
}

std::optional<long long> IntegerValue(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> HandleValue(std::string_view text) {
  text = TrimBlanks(text);
  // Sixteen hexadecimal digits just fill 64 bits. "1F" gives 31, while "0x1F" fails because
  // reading stops at the x.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

std::string HandleText(std::uint64_t handle) {
  char buffer[20];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string FormatReal(double value) {
  if (value == 0) return "0.0";  // also for -0.0
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Only a text that looks like an integer gets the suffix: 12 becomes "12.0", while 100000 comes
  // out as "1e+05" and stays so.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}
}  // namespace hollowtype
