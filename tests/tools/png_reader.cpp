#include "tools/png_reader.h"

#include <zlib.h>

namespace hollowtype::test {
namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

ReadPng Invalid(const std::string& problem) {
  ReadPng png;
  png.problem = problem;
  return png;
}

}  // namespace

ReadPng ParsePng(const std::string& bytes) {
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) != 0) return Invalid("no PNG signature");
  ReadPng png;
  std::string compressed;
  bool headerGrey8 = false;
  for (std::size_t at = 8; at < bytes.size();) {
    if (at + 12 > bytes.size()) return Invalid("a chunk is cut short");
    const std::uint32_t length = BigEndian(bytes, at);
    if (at + 12 + length > bytes.size()) return Invalid("a chunk is cut short");
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    if (crc32(crc32(0, nullptr, 0), typeAndData, length + 4) != BigEndian(bytes, at + 8 + length)) {
      return Invalid("wrong CRC in " + type);
    }
    png.chunks.push_back(type);
    if (type == "IHDR" && length == 13) {
      png.width = static_cast<int>(BigEndian(data, 0));
      png.height = static_cast<int>(BigEndian(data, 4));
      headerGrey8 = data.substr(8) == std::string("\x08\x00\x00\x00\x00", 5);
    } else if (type == "pHYs" && length == 9 && data[8] == 1) {
      png.pixelsPerMetre = BigEndian(data, 0);
    } else if (type == "IDAT") {
      compressed += data;
    }
    at += 12 + length;
  }
  if (!headerGrey8) return Invalid("not 8-bit grey without interlacing");
  const std::size_t rowBytes = static_cast<std::size_t>(png.width) + 1;
  std::vector<Bytef> rows(rowBytes * png.height);
  uLongf size = rows.size();
  if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
      size != rows.size()) {
    return Invalid("the picture data do not inflate to its size");
  }
  for (int y = 0; y < png.height; ++y) {
    if (rows[y * rowBytes] != 0) return Invalid("a row has a filter");
    png.pixels.insert(png.pixels.end(), rows.begin() + y * rowBytes + 1, rows.begin() + (y + 1) * rowBytes);
  }
  png.valid = true;
  return png;
}

}  // namespace hollowtype::test
