// The number boxes' parsing over arbitrary UTF-16 text (the input's bytes,
// little-endian pairs). A real is always finite; an integer the integer
// parsing accepts is read as the same value by the real parsing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "create/number_parsing.h"

namespace {

std::optional<double> Real(std::u16string_view text) {
  try {
    return hollowtype::ParseBoxReal(text, "値");
  } catch (const hollowtype::InvalidNumberError&) {
    return std::nullopt;
  }
}

std::optional<std::int32_t> Integer(std::u16string_view text) {
  try {
    return hollowtype::ParseBoxInteger(text, "値");
  } catch (const hollowtype::InvalidNumberError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  const std::optional<double> real = Real(text);
  if (real && !std::isfinite(*real)) __builtin_trap();
  const std::optional<std::int32_t> integer = Integer(text);
  if (integer && (!real || *real != static_cast<double>(*integer))) __builtin_trap();
  return 0;
}
