#include "strokefonts/lff_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "strokefonts/stroke_bounds.h"
#include "strokefonts/stroke_font_error.h"
#include "text/messages.h"
#include "text/terminal_text.h"
#include "unicode/code_points.h"

namespace hollowtype {
namespace {

// More vertices than any glyph draws: a chain of copies that would multiply
// a glyph past it is refused rather than filling memory.
constexpr std::size_t kMaxVerticesPerGlyph = 1'000'000;
// The same for the whole font (the largest of LibreCAD's fonts has far fewer
// than a million), so that many copies of a large glyph cannot fill memory.
constexpr std::size_t kMaxVerticesPerFont = 5'000'000;

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view text) { return TerminalSafeExcerpt(text, 40); }

std::optional<long double> FiniteNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<char32_t> HexCode(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > kLastCodePoint) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

// A glyph as the file writes it: its own strokes and the glyphs it copies.
struct WrittenGlyph {
  std::vector<Stroke> strokes;
  std::vector<std::pair<char32_t, std::size_t>> copies;  // code, line
  std::size_t line = 0;
};

class LffReader {
 public:
  explicit LffReader(const std::string& file) : file_(file) {}

  StrokeFont Read(std::string_view bytes) {
    std::size_t line = 0;
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      ReadLine(Trimmed(bytes.substr(0, end)), ++line);
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return Resolved();
  }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& reason) const {
    throw StrokeFontError::AtLine(file_, line, reason);
  }

  long double Number(std::string_view text, std::size_t line) const {
    const std::optional<long double> value = FiniteNumber(Trimmed(text));
    if (!value) Fail(line, Format(Tr("数値ではありません: 「{1}」"), {Quoted(text)}));
    return *value;
  }

  void ReadLine(std::string_view text, std::size_t line) {
    if (text.empty()) return;
    if (text.front() == '#') return ReadHeader(text.substr(1), line);
    if (text.front() == '[') return OpenGlyph(text, line);
    if (current_ == nullptr) Fail(line, Tr("最初の文字の前に線があります。"));
    if (text.front() == 'C') return AddCopy(text.substr(1), line);
    current_->strokes.push_back(StrokeOf(text, line));
  }

  void ReadHeader(std::string_view text, std::size_t line) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view key = Trimmed(text.substr(0, colon));
    const std::string_view value = Trimmed(text.substr(colon + 1));
    if (key == "Name" && metrics_.name.empty()) metrics_.name = std::string(value);
    if (key == "LetterSpacing") metrics_.letterSpacing = Number(value, line);
    if (key == "WordSpacing") metrics_.wordSpacing = Number(value, line);
    if (key == "LineSpacingFactor") metrics_.lineSpacingFactor = Number(value, line);
  }

  void OpenGlyph(std::string_view text, std::size_t line) {
    const std::size_t close = text.find(']');
    std::string_view code = close == std::string_view::npos ? std::string_view() : text.substr(0, close);
    // "[0041]", "[#0041]", and "[[038c]" as one of LibreCAD's own fonts writes it.
    while (!code.empty() && (code.front() == '[' || code.front() == '#')) code.remove_prefix(1);
    const std::optional<char32_t> value = HexCode(code);
    if (!value) Fail(line, Format(Tr("文字コードが読めません: 「{1}」"), {Quoted(text)}));
    const auto [at, added] = written_.try_emplace(*value);
    current_ = added ? &at->second : &ignored_;
    *current_ = WrittenGlyph{};
    current_->line = line;
    if (added) order_.push_back(*value);
  }

  void AddCopy(std::string_view text, std::size_t line) {
    const std::optional<char32_t> code = HexCode(Trimmed(text));
    if (!code) Fail(line, Format(Tr("参照する文字コードが読めません: 「{1}」"), {Quoted(text)}));
    current_->copies.emplace_back(*code, line);
  }

  Stroke StrokeOf(std::string_view text, std::size_t line) const {
    Stroke stroke;
    while (!text.empty()) {
      const std::size_t end = text.find(';');
      const std::string_view vertex = Trimmed(text.substr(0, end));
      if (!vertex.empty()) AddVertex(stroke, vertex, line);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (stroke.vertices.empty()) Fail(line, Tr("点のない線です。"));
    return stroke;
  }

  // "x,y" or "x,y,A<bulge>" (also "x,yA<bulge>", as one of LibreCAD's own
  // fonts writes it): the bulge belongs to the piece arriving here, which
  // ArcVertex keeps on the vertex the piece leaves.
  void AddVertex(Stroke& stroke, std::string_view vertex, std::size_t line) const {
    const std::size_t comma = vertex.find(',');
    if (comma == std::string_view::npos) {
      Fail(line, Format(Tr("点は x,y または x,y,A<ふくらみ> と書きます: 「{1}」"), {Quoted(vertex)}));
    }
    std::string_view rest = vertex.substr(comma + 1);
    const std::size_t second = rest.find(',');
    const std::size_t bulgeMark = rest.find('A');
    const std::size_t yEnd = std::min(second, bulgeMark);
    ArcVertex point;
    point.at = {Number(vertex.substr(0, comma), line), Number(rest.substr(0, yEnd), line)};
    if (yEnd != std::string_view::npos) {
      const std::string_view bulge = Trimmed(rest.substr(yEnd == second ? second + 1 : bulgeMark));
      if (bulge.empty() || bulge.front() != 'A' || stroke.vertices.empty()) {
        Fail(line, Format(Tr("点は x,y または x,y,A<ふくらみ> と書きます: 「{1}」"), {Quoted(vertex)}));
      }
      stroke.vertices.back().bulge = static_cast<double>(Number(bulge.substr(1), line));
    }
    stroke.vertices.push_back(point);
  }

  // The strokes of `code` with every copy it makes, followed depth first;
  // `open` holds the glyphs being resolved, so that a cycle is found.
  const std::vector<Stroke>& StrokesOf(char32_t code, std::size_t line, std::set<char32_t>& open) {
    if (const auto done = resolved_.find(code); done != resolved_.end()) return done->second;
    const auto found = written_.find(code);
    if (found == written_.end()) Fail(line, Format(Tr("参照する文字 {1} がフォントにありません。"), {CodeName(code)}));
    if (!open.insert(code).second) Fail(line, Format(Tr("文字 {1} の参照が循環しています。"), {CodeName(code)}));
    std::vector<Stroke> strokes;
    std::size_t vertices = 0;
    for (const auto& [copied, copyLine] : found->second.copies) {
      for (const Stroke& stroke : StrokesOf(copied, copyLine, open)) {
        vertices += stroke.vertices.size();
        if (vertices > kMaxVerticesPerGlyph) Fail(copyLine, Tr("文字の点が多すぎます。"));
        strokes.push_back(stroke);
      }
    }
    strokes.insert(strokes.end(), found->second.strokes.begin(), found->second.strokes.end());
    for (const Stroke& stroke : found->second.strokes) vertices += stroke.vertices.size();
    fontVertices_ += vertices;
    if (fontVertices_ > kMaxVerticesPerFont) Fail(found->second.line, Tr("フォントの点が多すぎます。"));
    open.erase(code);
    return resolved_[code] = std::move(strokes);
  }

  static std::string CodeName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
  }

  StrokeFont Resolved() {
    StrokeFont font;
    font.metrics = metrics_;
    for (const char32_t code : order_) {
      std::set<char32_t> open;
      StrokeGlyph glyph;
      glyph.strokes = StrokesOf(code, written_[code].line, open);
      glyph.advance = RightEdgeOfStrokes(glyph.strokes);
      font.glyphs.emplace(code, std::move(glyph));
    }
    if (const auto a = font.glyphs.find(U'A'); a != font.glyphs.end()) {
      font.metrics.capitalHeight = TopOfVertices(a->second.strokes);
    }
    return font;
  }

  const std::string& file_;
  StrokeFontMetrics metrics_;
  std::map<char32_t, WrittenGlyph> written_;
  std::vector<char32_t> order_;
  std::map<char32_t, std::vector<Stroke>> resolved_;
  std::size_t fontVertices_ = 0;
  WrittenGlyph* current_ = nullptr;
  WrittenGlyph ignored_;  // a repeated code's lines, read for errors, then dropped
};

}  // namespace

StrokeFont ParseLffFont(std::string_view bytes, const std::string& file) { return LffReader(file).Read(bytes); }

}  // namespace hollowtype
