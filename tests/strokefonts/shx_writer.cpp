#include "strokefonts/shx_writer.h"

#include <gtest/gtest.h>

#include <charconv>

namespace hollowtype {
namespace {

void PutInteger(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string Record(std::string_view name, std::string_view drawing) {
  std::string record(name);
  record += '\0';
  record += drawing;
  return record;
}

std::string FontRecord(std::string_view name, int above, int below) {
  std::string info;
  info += static_cast<char>(above);
  info += static_cast<char>(below);
  info += '\0';  // modes: horizontal
  info += '\0';
  return Record(name, info);
}

}  // namespace

std::string ShapeBytesOf(std::string_view source) {
  std::string bytes;
  std::string token;
  const auto flush = [&] {
    if (token.empty()) return;
    const bool negative = token.front() == '-';
    std::string_view digits(token);
    if (negative) digits.remove_prefix(1);
    const int base = digits.size() > 1 && digits.front() == '0' ? 16 : 10;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) ADD_FAILURE() << "bad shape source " << token;
    bytes += static_cast<char>(negative ? -value : value);
    token.clear();
  };
  for (const char c : source) {
    if (c == ',' || c == '(' || c == ')' || c == ' ') {
      flush();
    } else {
      token += c;
    }
  }
  flush();
  return bytes;
}

std::string WriteShapeFont(std::string_view name, int above, int below, const std::vector<ShapeSource>& shapes) {
  std::vector<std::pair<std::uint32_t, std::string>> records{{0, FontRecord(name, above, below)}};
  for (const ShapeSource& shape : shapes)
    records.emplace_back(shape.number, Record(shape.name, ShapeBytesOf(shape.bytes)));
  std::string out = "AutoCAD-86 shapes 1.0\r\n\x1A";
  PutInteger(out, records.front().first, 2);
  PutInteger(out, records.back().first, 2);
  PutInteger(out, static_cast<std::uint32_t>(records.size()), 2);
  for (const auto& [number, record] : records) {
    PutInteger(out, number, 2);
    PutInteger(out, static_cast<std::uint32_t>(record.size()), 2);
  }
  for (const auto& record : records) out += record.second;
  return out + "EOF";
}

std::string WriteUnifont(std::string_view name, int above, int below, const std::vector<ShapeSource>& shapes) {
  std::string out = "AutoCAD-86 unifont 1.0\r\n\x1A";
  PutInteger(out, static_cast<std::uint32_t>(shapes.size() + 1), 4);
  std::string font = Record(name, "");
  for (const int value : {above, below, 0, 0, 0, 0}) font += static_cast<char>(value);
  PutInteger(out, static_cast<std::uint32_t>(font.size()), 2);
  out += font;
  for (const ShapeSource& shape : shapes) {
    const std::string record = Record(shape.name, ShapeBytesOf(shape.bytes));
    PutInteger(out, shape.number, 2);
    PutInteger(out, static_cast<std::uint32_t>(record.size()), 2);
    out += record;
  }
  return out;
}

std::string WriteBigfont(std::string_view name, int above, int below,
                         const std::vector<std::pair<int, int>>& leadByteRanges,
                         const std::vector<ShapeSource>& shapes) {
  std::vector<std::pair<std::uint32_t, std::string>> records{{0, FontRecord(name, above, below)}};
  for (const ShapeSource& shape : shapes)
    records.emplace_back(shape.number, Record(shape.name, ShapeBytesOf(shape.bytes)));
  std::string out = "AutoCAD-86 bigfont 1.0\r\n\x1A";
  const std::size_t entries = records.size() + 1;  // one empty slot, as compiled big fonts have
  PutInteger(out, static_cast<std::uint32_t>(4 + 4 * leadByteRanges.size()), 2);
  PutInteger(out, static_cast<std::uint32_t>(entries), 2);
  PutInteger(out, static_cast<std::uint32_t>(leadByteRanges.size()), 2);
  for (const auto& [first, last] : leadByteRanges) {
    PutInteger(out, first, 2);
    PutInteger(out, last, 2);
  }
  std::size_t offset = out.size() + 8 * entries;
  for (const auto& [number, record] : records) {
    PutInteger(out, number, 2);
    PutInteger(out, static_cast<std::uint32_t>(record.size()), 2);
    PutInteger(out, static_cast<std::uint32_t>(offset), 4);
    offset += record.size();
  }
  PutInteger(out, 0, 8);
  for (const auto& record : records) out += record.second;
  return out;
}

}  // namespace hollowtype
