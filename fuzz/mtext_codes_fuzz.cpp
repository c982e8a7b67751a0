// libFuzzer target: an MTEXT's contents as arbitrary bytes, read for their
// inline codes and laid out. The first byte picks the frame (attachment,
// reference width, line spacing style), the rest are the contents. An MTEXT
// that conversion would letter (its codes' sizes usable, ProblemOfMText)
// and whose sizes stay within a googol lays out with finite positions and
// heights only, each piece showing characters (beyond that the sums of line
// spacings may overflow, which the conversion finds in the lettering);
// reading never throws, whatever the codes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/mtext_layout.h"
#include "convert/mtext_lettering.h"
#include "textentity/text_control_codes.h"

namespace {

using namespace hollowtype;

// A stand-in for the glyphs: each UTF-16 unit an em wide, by the run's width
// factor and tracking.
double Measure(std::u16string_view text, const MTextFormat& format, double height) {
  return static_cast<double>(text.size()) * height * format.widthFactor * format.tracking;
}

// Whether every run's height, width factor and tracking stay within a googol.
bool SizesWithinReason(const std::vector<MTextParagraph>& paragraphs, double height) {
  constexpr double kGoogol = 1e100;
  for (const MTextParagraph& paragraph : paragraphs) {
    for (const MTextRun& run : paragraph.runs) {
      const MTextFormat& f = run.format;
      if (!(HeightOf(f, height) < kGoogol && f.widthFactor < kGoogol && f.tracking < kGoogol)) return false;
    }
  }
  return true;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "mtext codes: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  MTextEntity mtext;
  mtext.values.contents.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  mtext.values.height = 2.5;
  mtext.values.attachment = data[0] % 11;  // 0 and 10 lie outside 1..9
  mtext.values.referenceWidth = (data[0] & 0x10) ? 20 : 0;
  mtext.values.lineSpacingStyle = (data[0] & 0x20) ? kMTextExactly : kMTextAtLeast;
  const std::vector<MTextParagraph> paragraphs = ReadMTextContents(mtext.values.contents);
  for (const MTextParagraph& paragraph : paragraphs) {
    for (const MTextRun& run : paragraph.runs) DisplayedText(run.text);
  }
  if (ProblemOfMText(mtext) != TextValueProblem::kNone || !IsMTextAttachment(mtext.values.attachment)) return 0;
  if (!SizesWithinReason(paragraphs, mtext.values.height)) return 0;
  const MTextValues& v = mtext.values;
  const MTextFrame frame{v.height, v.referenceWidth, v.attachment, v.lineSpacingFactor, v.lineSpacingStyle};
  for (const MTextPiece& piece : LayOutMText(paragraphs, frame, Measure)) {
    if (!std::isfinite(piece.x) || !std::isfinite(piece.y)) Fail("a piece stands at no finite point");
    if (!std::isfinite(piece.height) || !(piece.height > 0)) Fail("a piece has no usable height");
    if (piece.text.empty()) Fail("a piece shows nothing");
  }
  return 0;
}
