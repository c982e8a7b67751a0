#include "strokefonts/shx_font.h"

#include <cstdint>
#include <map>

#include "strokefonts/shape_program.h"
#include "strokefonts/stroke_font_error.h"
#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kShapes10 = "AutoCAD-86 shapes 1.0\r\n\x1A"sv;
constexpr std::string_view kShapes11 = "AutoCAD-86 shapes 1.1\r\n\x1A"sv;
constexpr std::string_view kUnifont = "AutoCAD-86 unifont 1.0\r\n\x1A"sv;
constexpr std::string_view kBigfont = "AutoCAD-86 bigfont 1.0\r\n\x1A"sv;

// Reads the file's little-endian integers and byte runs, failing with the
// offset where it ends early.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::size_t at, const std::string& file) : bytes_(bytes), at_(at), file_(file) {}

  std::size_t Offset() const { return at_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  void Seek(std::size_t offset) { at_ = offset; }

  std::uint32_t Integer(int size) {
    const std::string_view run = Take(size).bytes;
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(run[i]);
    return value;
  }

  ShapeBytes Take(std::size_t size) {
    if (size > bytes_.size() - at_) {
      throw StrokeFontError::AtByte(file_, at_, Tr("ファイルが途中で終わっています。"));
    }
    const ShapeBytes run{bytes_.substr(at_, size), at_};
    at_ += size;
    return run;
  }

 private:
  std::string_view bytes_;
  std::size_t at_;
  const std::string& file_;
};

// One shape record: its name up to a zero byte, then its drawing bytes.
struct ShapeRecord {
  std::string name;
  ShapeBytes drawing;
};

ShapeRecord RecordOf(const ShapeBytes& record, const std::string& file) {
  const std::size_t end = record.bytes.find('\0');
  if (end == std::string_view::npos) {
    throw StrokeFontError::AtByte(file, record.fileOffset, Tr("図形の名前が 0 のバイトで終わっていません。"));
  }
  return {std::string(record.bytes.substr(0, end)), {record.bytes.substr(end + 1), record.fileOffset + end + 1}};
}

class ShxReader {
 public:
  ShxReader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  StrokeFont Read() {
    if (bytes_.starts_with(kShapes10) || bytes_.starts_with(kShapes11)) {
      ReadShapes();
      font_.codes = GlyphCodes::kSingleByte;
    } else if (bytes_.starts_with(kUnifont)) {
      ReadUnifont();
      font_.codes = GlyphCodes::kUnicode;
    } else if (bytes_.starts_with(kBigfont)) {
      ReadBigfont();
      font_.codes = GlyphCodes::kDoubleByte;
    } else {
      throw StrokeFontError(
          file_, StrokeFontError::Place::kWholeFile, 0,
          Tr("AutoCAD-86 の図形フォント (shapes 1.0/1.1, unifont 1.0, bigfont 1.0) ではありません。"));
    }
    DrawGlyphs();
    return std::move(font_);
  }

 private:
  // An index of (number, length) pairs, then the records in its order.
  void ReadShapes() {
    ByteReader reader(bytes_, kShapes10.size(), file_);
    reader.Integer(2);  // the first number
    reader.Integer(2);  // the last number
    const std::uint32_t count = reader.Integer(2);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> index;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t number = reader.Integer(2);
      index.emplace_back(number, reader.Integer(2));
    }
    for (const auto& [number, length] : index) AddShape(number, reader.Take(length));
  }

  // A count, the length of the font record and the font record (name, above,
  // below, modes, encoding, embedding), then (number, length, record) to the
  // end of the file.
  void ReadUnifont() {
    ByteReader reader(bytes_, kUnifont.size(), file_);
    reader.Integer(4);  // the count of records, the font record included
    const std::uint32_t definitionLength = reader.Integer(2);
    AddShape(0, reader.Take(definitionLength));
    while (!reader.AtEnd()) {
      const std::uint32_t number = reader.Integer(2);
      const std::uint32_t length = reader.Integer(2);
      AddShape(number, reader.Take(length));
    }
  }

  // The length of the tables' header, the count of index entries and of
  // lead-byte ranges, the ranges (first, last), then the index entries (code,
  // length, file offset); an entry of length 0 is an empty slot.
  void ReadBigfont() {
    ByteReader reader(bytes_, kBigfont.size(), file_);
    reader.Integer(2);
    const std::uint32_t entries = reader.Integer(2);
    const std::uint32_t ranges = reader.Integer(2);
    for (std::uint32_t i = 0; i < ranges; ++i) {
      const std::size_t offset = reader.Offset();
      LeadByteRange range;
      range.first = reader.Integer(2);
      range.last = reader.Integer(2);
      if (range.first > range.last || range.last > 0xFF) {
        throw StrokeFontError::AtByte(file_, offset, Tr("先行バイトの範囲が正しくありません。"));
      }
      font_.leadByteRanges.push_back(range);
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::size_t entryOffset = reader.Offset();
      const std::uint32_t code = reader.Integer(2);
      const std::uint32_t length = reader.Integer(2);
      const std::uint32_t offset = reader.Integer(4);
      if (length == 0) continue;
      if (offset > bytes_.size() || length > bytes_.size() - offset) {
        throw StrokeFontError::AtByte(file_, entryOffset, Tr("図形の位置がファイルの外を指しています。"));
      }
      ByteReader record(bytes_, offset, file_);
      AddShape(code, record.Take(length));
    }
  }

  void AddShape(std::uint32_t number, const ShapeBytes& record) {
    if (number == 0) return ReadFontRecord(record);
    shapes_.try_emplace(number, RecordOf(record, file_).drawing);
  }

  // Shape 0: the font's name, then above, below and its modes.
  void ReadFontRecord(const ShapeBytes& record) {
    const ShapeRecord font = RecordOf(record, file_);
    if (font.drawing.bytes.size() < 2) {
      throw StrokeFontError::AtByte(file_, font.drawing.fileOffset, Tr("フォントの情報 (above, below) が足りません。"));
    }
    font_.metrics.name = font.name;
    font_.metrics.capitalHeight = static_cast<std::uint8_t>(font.drawing.bytes[0]);
    font_.metrics.descent = static_cast<std::uint8_t>(font.drawing.bytes[1]);
  }

  void DrawGlyphs() {
    const SubshapeNumbers subshapes = font_.codes == GlyphCodes::kSingleByte ? SubshapeNumbers::kOneByte
                                      : font_.codes == GlyphCodes::kUnicode  ? SubshapeNumbers::kTwoBytes
                                                                             : SubshapeNumbers::kBigFont;
    const ShapeLookup lookup = [this](std::uint32_t number) -> const ShapeBytes* {
      const auto found = shapes_.find(number);
      return found == shapes_.end() ? nullptr : &found->second;
    };
    ShapeBudget budget;
    for (const auto& [number, shape] : shapes_) {
      font_.glyphs.emplace(static_cast<char32_t>(number), DrawShape(shape, lookup, subshapes, budget, file_));
    }
  }

  std::string_view bytes_;
  const std::string& file_;
  StrokeFont font_;
  std::map<std::uint32_t, ShapeBytes> shapes_;
};

}  // namespace

StrokeFont ParseShxFont(std::string_view bytes, const std::string& file) { return ShxReader(bytes, file).Read(); }

}  // namespace hollowtype
