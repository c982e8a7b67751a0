#include "dxf/dxf_group_writer.h"

#include <charconv>
#include <cmath>

namespace hollowtype {
namespace {

// Large enough for any finite long double in fixed notation with six decimals.
constexpr std::size_t kRealBufferSize = 5000;

std::string_view FormatRealInto(char (&buffer)[kRealBufferSize], long double value) {
  if (!std::isfinite(value)) {
    throw InvalidCoordinateError(
        "座標が数値になりません（無限大または非数）。文字高さ・横幅係数・傾斜角度の値を確かめてください。");
  }
  // to_chars never consults the C locale, so the separator is always a period.
  const auto result = std::to_chars(buffer, buffer + kRealBufferSize, value, std::chars_format::fixed, 6);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (text == "-0.000000") text.remove_prefix(1);
  return text;
}

// Writes `value` right-justified in a field of `width` characters.
std::string_view RightJustified(char (&buffer)[16], int value, std::size_t width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  const std::size_t pad = length < width ? width - length : 0;
  std::fill(buffer, buffer + pad, ' ');
  std::copy(digits, digits + length, buffer + pad);
  return {buffer, pad + length};
}

}  // namespace

void AppendDxfReal(std::string& out, long double value) {
  char buffer[kRealBufferSize];
  out.append(FormatRealInto(buffer, value));
}

std::string FormatDxfReal(long double value) {
  std::string text;
  AppendDxfReal(text, value);
  return text;
}

void DxfGroupWriter::Group(int code, std::string_view value) {
  char buffer[16];
  lines_.AppendPiece(RightJustified(buffer, code, 3));
  lines_.AppendPiece(value);
}

void DxfGroupWriter::Text(int code, std::string_view value) { Group(code, value); }

void DxfGroupWriter::Integer(int code, int value) {
  char buffer[16];
  Group(code, RightJustified(buffer, value, 6));
}

void DxfGroupWriter::Real(int code, long double value) {
  char buffer[kRealBufferSize];
  Group(code, FormatRealInto(buffer, value));
}

void DxfGroupWriter::ZeroReal(int code) { Group(code, "0.0"); }

}  // namespace hollowtype
