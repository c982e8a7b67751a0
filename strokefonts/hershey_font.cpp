#include "strokefonts/hershey_font.h"

#include <charconv>
#include <optional>

#include "strokefonts/stroke_bounds.h"
#include "strokefonts/stroke_font_error.h"
#include "text/messages.h"
#include "text/terminal_text.h"
#include "unicode/code_points.h"

namespace hollowtype {
namespace {

constexpr char kOrigin = 'R';
constexpr long double kBaseline = 9;  // Hershey's y of the capitals' bottom
constexpr std::size_t kHeaderColumns = 8;
constexpr char32_t kFirstCode = U' ';

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

class HersheyReader {
 public:
  HersheyReader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

  StrokeFont Read() {
    StrokeFont font;
    char32_t code = kFirstCode;
    while (SkipBlankLines()) {
      if (code > kLastCodePoint) Fail(Tr("文字が多すぎます。"));
      font.glyphs.emplace(code++, ReadRecord());
    }
    if (const auto a = font.glyphs.find(U'A'); a != font.glyphs.end()) {
      font.metrics.capitalHeight = TopOfVertices(a->second.strokes);
    }
    return font;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw StrokeFontError::AtLine(file_, line_, reason); }

  bool AtEnd() const { return at_ == bytes_.size(); }

  // Moves past blank lines to the start of the next record; false at the end.
  bool SkipBlankLines() {
    while (!AtEnd()) {
      std::size_t end = at_;
      while (end < bytes_.size() && Blank(bytes_[end])) ++end;
      if (end == bytes_.size()) return false;
      if (bytes_[end] != '\n') return true;
      at_ = end + 1;
      ++line_;
    }
    return false;
  }

  StrokeGlyph ReadRecord() {
    const std::size_t pairs = PairCount();
    std::string coordinates;
    while (coordinates.size() < 2 * pairs) {
      if (AtEnd()) {
        Fail(Format(Tr("グリフの座標が途中で終わっています (座標 {1} 組のうち {2} 組)。"),
                    {std::to_string(pairs), std::to_string(coordinates.size() / 2)}));
      }
      const char c = bytes_[at_++];
      if (c == '\n') {
        ++line_;  // a record running on over the next line
      } else if (c != '\r') {
        coordinates += c;
      }
    }
    StrokeGlyph glyph = GlyphOf(coordinates);
    EndOfRecord();
    return glyph;
  }

  std::size_t PairCount() {
    const std::string_view header = bytes_.substr(at_, kHeaderColumns);
    if (header.size() < kHeaderColumns || header.find('\n') != std::string_view::npos) {
      Fail(Tr("グリフの番号と座標の数 (8 桁) が途中で終わっています。"));
    }
    std::string_view count = header.substr(5);
    while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
    if (count.empty() || error != std::errc() || end != count.data() + count.size() || value == 0) {
      Fail(Format(Tr("座標の数が読めません: 「{1}」"), {TerminalSafe(header.substr(5))}));
    }
    at_ += kHeaderColumns;
    return value;
  }

  // Only blanks may follow a record's coordinates on its last line.
  void EndOfRecord() {
    while (!AtEnd() && Blank(bytes_[at_])) ++at_;
    if (AtEnd()) return;
    if (bytes_[at_] != '\n') Fail(Tr("グリフの座標の後に余分な文字があります。"));
    ++at_;
    ++line_;
  }

  long double Coordinate(char c) const {
    if (c < ' ' || c > '~') Fail(Format(Tr("座標の文字が範囲外です: {1}"), {TerminalSafe(std::string(1, c))}));
    return c - kOrigin;
  }

  StrokeGlyph GlyphOf(std::string_view coordinates) const {
    const long double left = Coordinate(coordinates[0]);
    const long double right = Coordinate(coordinates[1]);
    StrokeGlyph glyph;
    glyph.advance = right - left;
    bool penDown = false;
    for (std::size_t i = 2; i < coordinates.size(); i += 2) {
      if (coordinates[i] == ' ' && coordinates[i + 1] == kOrigin) {
        penDown = false;
        continue;
      }
      if (!penDown) glyph.strokes.emplace_back();
      penDown = true;
      ArcVertex vertex;
      vertex.at = {Coordinate(coordinates[i]) - left, kBaseline - Coordinate(coordinates[i + 1])};
      glyph.strokes.back().vertices.push_back(vertex);
    }
    return glyph;
  }

  std::string_view bytes_;
  const std::string& file_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

StrokeFont ParseHersheyFont(std::string_view bytes, const std::string& file) {
  return HersheyReader(bytes, file).Read();
}

}  // namespace hollowtype
