#include "drawing/binary_dxf.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "drawing/drawing_errors.h"
#include "drawing/dxf_groups.h"
#include "drawing/group_tables.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr int kEscapedCode = 255;  // R12: a code of two more bytes follows

// The group codes of a file: its first group (0 SECTION, or a comment)
// shows their width.
BinaryCodes CodesOf(std::string_view bytes) {
  const std::size_t at = kBinaryDxfSentinel.size();
  if (bytes.size() < at + 2) return BinaryCodes::kOneByte;
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  if (first == 0) return second == 0 ? BinaryCodes::kTwoBytes : BinaryCodes::kOneByte;
  return first == kEscapedCode ? BinaryCodes::kOneByte : BinaryCodes::kTwoBytes;
}

// Reads the groups of a binary DXF file one after the other.
class BinaryReader {
 public:
  BinaryReader(std::string_view bytes, BinaryCodes codes) : bytes_(bytes), codes_(codes) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Offset() const { return at_; }

  int Code() {
    if (codes_ == BinaryCodes::kTwoBytes) return static_cast<std::int16_t>(Unsigned(2));
    const auto code = static_cast<int>(Unsigned(1));
    return code == kEscapedCode ? static_cast<std::int16_t>(Unsigned(2)) : code;
  }

  // The value of a group of `code` in its ASCII form.
  std::string Value(int code) {
    char text[32];
    switch (TypeOfGroup(code)) {
      case GroupValueType::kReal: {
        const auto value = std::bit_cast<double>(Unsigned(8));
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
      }
      case GroupValueType::kInt16:
        std::snprintf(text, sizeof text, "%6d", static_cast<int>(static_cast<std::int16_t>(Unsigned(2))));
        return text;
      case GroupValueType::kInt32: return std::to_string(static_cast<std::int32_t>(Unsigned(4)));
      case GroupValueType::kInt64: return std::to_string(static_cast<std::int64_t>(Unsigned(8)));
      case GroupValueType::kBoolean: return std::to_string(Unsigned(1));
      case GroupValueType::kBinary: return Hexadecimal(Take(Unsigned(1)));
      case GroupValueType::kString: break;
    }
    return String();
  }

 private:
  [[noreturn]] void CutOff() const {
    throw DrawingFormatError(Format(Tr("バイナリ DXF の {1} バイト目でグループが途中で切れています。"
                                       "元の図面を CAD プログラムでもう一度 DXF に書き出してください"),
                                    {std::to_string(at_)}));
  }

  std::string_view Take(std::size_t size) {
    if (bytes_.size() - at_ < size) CutOff();
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
  }

  // A little-endian number of `size` bytes.
  std::uint64_t Unsigned(std::size_t size) {
    const std::string_view taken = Take(size);
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(taken[i]);
    return value;
  }

  std::string String() {
    const std::size_t end = bytes_.find('\0', at_);
    if (end == std::string_view::npos) CutOff();
    const std::string_view value = bytes_.substr(at_, end - at_);
    if (value.find_first_of("\r\n") != std::string_view::npos) {
      throw DrawingFormatError(Format(Tr("バイナリ DXF の {1} バイト目の文字列に改行があり、読めません。"
                                         "CAD プログラムで ASCII DXF として保存してください"),
                                      {std::to_string(at_)}));
    }
    at_ = end + 1;
    return std::string(value);
  }

  static std::string Hexadecimal(std::string_view data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : data) {
      text += kDigits[static_cast<unsigned char>(c) >> 4];
      text += kDigits[static_cast<unsigned char>(c) & 0x0F];
    }
    return text;
  }

  std::string_view bytes_;
  BinaryCodes codes_;
  std::size_t at_ = kBinaryDxfSentinel.size();
};

void AppendLittle(std::uint64_t value, std::size_t size, std::string& out) {
  for (std::size_t i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

[[noreturn]] void NotWritable(int code, std::string_view value) {
  throw DrawingEditError(Format(Tr("グループ {1} の値「{2}」はバイナリ DXF に書けません "
                                   "(その種類の数値でないか、範囲を超えるか、NUL を含みます)"),
                                {std::to_string(code), ShownControls(value)}));
}

long long IntegerIn(int code, std::string_view value, long long least, long long most) {
  value = TrimBlanks(value);
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  long long number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < least || number > most) {
    NotWritable(code, value);
  }
  return number;
}

template <typename T>
long long IntegerOf(int code, std::string_view value) {
  return IntegerIn(code, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

double RealOf(int code, std::string_view value) {
  value = TrimBlanks(value);
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) NotWritable(code, value);
  return number;
}

void AppendHexadecimal(int code, std::string_view value, std::string& out) {
  value = TrimBlanks(value);
  if (value.size() % 2 != 0 || value.size() / 2 > 255) NotWritable(code, value);
  out += static_cast<char>(value.size() / 2);
  for (std::size_t i = 0; i < value.size(); i += 2) {
    unsigned byte = 0;
    const auto [end, error] = std::from_chars(value.data() + i, value.data() + i + 2, byte, 16);
    if (error != std::errc() || end != value.data() + i + 2) NotWritable(code, value);
    out += static_cast<char>(byte);
  }
}

}  // namespace

bool IsBinaryDxf(std::string_view bytes) { return bytes.substr(0, kBinaryDxfSentinel.size()) == kBinaryDxfSentinel; }

BinaryScan ScanBinaryDxf(std::string_view bytes) {
  BinaryScan scan;
  scan.codes = CodesOf(bytes);
  scan.text.reserve(bytes.size() * 2);
  BinaryReader reader(bytes, scan.codes);
  while (!reader.AtEnd()) {
    const std::size_t begin = reader.Offset();
    const int code = reader.Code();
    const std::string value = reader.Value(code);
    scan.raw.push_back(bytes.substr(begin, reader.Offset() - begin));
    char codeText[16];
    std::snprintf(codeText, sizeof codeText, "%3d\n", code);
    scan.text += codeText;
    scan.text += value;
    scan.text += '\n';
    if (code == dxf::structure::kType.code && value == dxf::structure::kEndOfFile) {
      scan.tail = bytes.substr(reader.Offset());
      return scan;
    }
  }
  throw DrawingFormatError(
      Tr("バイナリ DXF が途中で切れています (EOF がありません)。"
         "元の図面を CAD プログラムでもう一度 DXF に書き出してください"));
}

void AppendBinaryGroup(int code, std::string_view value, BinaryCodes codes, std::string& out) {
  if (codes == BinaryCodes::kTwoBytes) {
    AppendLittle(static_cast<std::uint16_t>(code), 2, out);
  } else if (code >= 0 && code < kEscapedCode) {
    AppendLittle(static_cast<std::uint64_t>(code), 1, out);
  } else {
    AppendLittle(kEscapedCode, 1, out);
    AppendLittle(static_cast<std::uint16_t>(code), 2, out);
  }
  switch (TypeOfGroup(code)) {
    case GroupValueType::kReal: AppendLittle(std::bit_cast<std::uint64_t>(RealOf(code, value)), 8, out); return;
    case GroupValueType::kInt16:
      AppendLittle(static_cast<std::uint64_t>(IntegerOf<std::int16_t>(code, value)), 2, out);
      return;
    case GroupValueType::kInt32:
      AppendLittle(static_cast<std::uint64_t>(IntegerOf<std::int32_t>(code, value)), 4, out);
      return;
    case GroupValueType::kInt64:
      AppendLittle(static_cast<std::uint64_t>(IntegerOf<std::int64_t>(code, value)), 8, out);
      return;
    case GroupValueType::kBoolean:
      AppendLittle(static_cast<std::uint64_t>(IntegerIn(code, value, 0, 255)), 1, out);
      return;
    case GroupValueType::kBinary: AppendHexadecimal(code, value, out); return;
    case GroupValueType::kString: break;
  }
  if (value.find('\0') != std::string_view::npos) NotWritable(code, value);
  out += value;
  out += '\0';
}

}  // namespace hollowtype
