#include "convert/mtext_layout.h"

#include <algorithm>

#include "textentity/text_control_codes.h"
#include "unicode/utf16.h"

namespace hollowtype {
namespace {

// A stretch of one run on one line.
struct Part {
  std::u16string text;
  const MTextFormat* format = nullptr;
  double height = 0;
};

using Line = std::vector<Part>;

// Characters between which a line may break whatever surrounds them:
// Chinese, Japanese and Korean script and their punctuation and full-width
// forms.
bool IsCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A blank a line may break after (a blank typed \~ does not break).
bool IsBreakingBlank(std::uint32_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

bool MayBreakBetween(std::uint32_t before, std::uint32_t after) {
  if (IsBreakingBlank(after)) return false;
  return IsBreakingBlank(before) || IsCjk(before) || IsCjk(after);
}

std::vector<Part> PartsOf(const MTextParagraph& paragraph, double height) {
  std::vector<Part> parts;
  for (const MTextRun& run : paragraph.runs) {
    std::u16string text = Utf8ToUtf16(DisplayedText(run.text));
    if (!text.empty()) parts.push_back({std::move(text), &run.format, HeightOf(run.format, height)});
  }
  return parts;
}

// The paragraph cut where a line may break, each word with the blanks after it.
std::vector<Line> WordsOf(const std::vector<Part>& parts) {
  std::vector<Line> words(1);
  std::uint32_t before = 0;
  for (const Part& part : parts) {
    words.back().push_back({u"", part.format, part.height});
    for (std::size_t at = 0; at < part.text.size();) {
      const Utf16Character character = CharacterAt(part.text, at);
      if (before != 0 && MayBreakBetween(before, character.code)) {
        words.emplace_back();
        words.back().push_back({u"", part.format, part.height});
      }
      words.back().back().text.append(part.text, at, character.units);
      before = character.code;
      at += character.units;
    }
  }
  return words;
}

void TrimTrailingBlanks(Line& line) {
  while (!line.empty()) {
    std::u16string& text = line.back().text;
    while (!text.empty() && IsBreakingBlank(text.back())) text.pop_back();
    if (!text.empty()) return;
    line.pop_back();
  }
}

double Width(const Line& line, const MeasureText& measure) {
  double width = 0;
  for (const Part& part : line) {
    if (!part.text.empty()) width += measure(part.text, *part.format, part.height);
  }
  return width;
}

// Words set on lines no wider than `width` where they fit, one word at least
// on each line.
std::vector<Line> BrokenLines(const std::vector<Part>& parts, double width, const MeasureText& measure) {
  std::vector<Line> lines(1);
  double used = 0;
  for (Line& word : WordsOf(parts)) {
    Line trimmed = word;
    TrimTrailingBlanks(trimmed);
    if (!lines.back().empty() && used + Width(trimmed, measure) > width) {
      TrimTrailingBlanks(lines.back());
      lines.emplace_back();
      used = 0;
    }
    used += Width(word, measure);
    for (Part& part : word) {
      if (part.text.empty()) continue;
      Line& line = lines.back();
      if (!line.empty() && line.back().format == part.format) {
        line.back().text += part.text;
      } else {
        line.push_back(std::move(part));
      }
    }
  }
  TrimTrailingBlanks(lines.back());
  return lines;
}

double Tallest(const Line& line, double height) {
  if (line.empty()) return height;
  double tallest = 0;
  for (const Part& part : line) tallest = std::max(tallest, part.height);
  return tallest;
}

// The distance from the baseline of a line to that of the next.
double LineSpacing(const Line& next, const MTextFrame& frame) {
  const double height =
      frame.lineSpacingStyle == kMTextExactly ? frame.height : std::max(frame.height, Tallest(next, frame.height));
  return frame.lineSpacingFactor * 5.0 / 3.0 * height;
}

// How far a line's left end lies left of the insertion point, times its width.
double HorizontalShare(int attachment) {
  switch (attachment) {
    case kMTextTopCenter:
    case kMTextMiddleCenter:
    case kMTextBottomCenter: return 0.5;
    case kMTextTopRight:
    case kMTextMiddleRight:
    case kMTextBottomRight: return 1;
    default: return 0;
  }
}

// How far the block's top lies above the insertion point, times its height.
double VerticalShare(int attachment) {
  if (attachment >= kMTextMiddleLeft && attachment <= kMTextMiddleRight) return 0.5;
  if (attachment >= kMTextBottomLeft && attachment <= kMTextBottomRight) return 1;
  return 0;
}

// How far a line's left end lies right of the block's left side, times the
// room the line leaves, for a paragraph aligned on its own.
double ShareOfRoom(MTextParagraphAlignment alignment) {
  switch (alignment) {
    case MTextParagraphAlignment::kCenter: return 0.5;
    case MTextParagraphAlignment::kRight: return 1;
    default: return 0;
  }
}

// Where a line `width` wide starts. Lines aligned by the attachment point
// stand about the insertion point; a paragraph aligned on its own sets its
// lines within the block, which is the reference width wide (or as wide as
// its widest line) and stands by the attachment point.
double LineStart(double width, double blockWidth, MTextParagraphAlignment alignment, int attachment) {
  if (alignment == MTextParagraphAlignment::kByAttachment) return -width * HorizontalShare(attachment);
  return -blockWidth * HorizontalShare(attachment) + (blockWidth - width) * ShareOfRoom(alignment);
}

bool ShowsSomething(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return !IsBreakingBlank(c) && c != 0xA0; });
}

}  // namespace

double HeightOf(const MTextFormat& format, double height) {
  return format.height.value_or(height) * format.heightFactor;
}

std::vector<MTextPiece> LayOutMText(const std::vector<MTextParagraph>& paragraphs, const MTextFrame& frame,
                                    const MeasureText& measure) {
  std::vector<Line> lines;
  std::vector<MTextParagraphAlignment> alignments;  // of each line's paragraph
  for (const MTextParagraph& paragraph : paragraphs) {
    std::vector<Part> parts = PartsOf(paragraph, frame.height);
    if (frame.referenceWidth > 0 && !parts.empty()) {
      for (Line& line : BrokenLines(parts, frame.referenceWidth, measure)) lines.push_back(std::move(line));
    } else {
      lines.push_back(std::move(parts));
    }
    alignments.resize(lines.size(), paragraph.alignment);
  }
  if (lines.empty()) return {};
  std::vector<double> baselines{-Tallest(lines.front(), frame.height)};
  for (std::size_t at = 1; at < lines.size(); ++at)
    baselines.push_back(baselines.back() - LineSpacing(lines[at], frame));
  const double up = -baselines.back() * VerticalShare(frame.attachment);
  // The width of each part of each line.
  std::vector<std::vector<double>> widths(lines.size());
  std::vector<double> lineWidths(lines.size(), 0.0);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    for (const Part& part : lines[at]) {
      widths[at].push_back(measure(part.text, *part.format, part.height));
      lineWidths[at] += widths[at].back();
    }
  }
  const double blockWidth =
      frame.referenceWidth > 0 ? frame.referenceWidth : *std::max_element(lineWidths.begin(), lineWidths.end());
  std::vector<MTextPiece> pieces;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    double x = LineStart(lineWidths[at], blockWidth, alignments[at], frame.attachment);
    for (std::size_t part = 0; part < lines[at].size(); ++part) {
      const Part& piece = lines[at][part];
      if (ShowsSomething(piece.text))
        pieces.push_back({piece.text, *piece.format, piece.height, x, baselines[at] + up});
      x += widths[at][part];
    }
  }
  return pieces;
}

}  // namespace hollowtype
