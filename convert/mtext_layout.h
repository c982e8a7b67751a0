#pragma once

#include <functional>
#include <string>
#include <vector>

#include "textentity/mtext_contents.h"
#include "textentity/mtext_values.h"

namespace hollowtype {

// A stretch of an MTEXT set in one format on one line: the characters shown
// (control codes decoded), its height in drawing units, and where the left
// end of its baseline lies in the MTEXT's frame (x along the lines, y up,
// the insertion point at 0,0).
struct MTextPiece {
  std::u16string text;
  MTextFormat format;
  double height = 0;
  double x = 0, y = 0;
};

// What decides the layout of an MTEXT's lines besides its contents.
struct MTextFrame {
  double height = 0;          // of the MTEXT's characters
  double referenceWidth = 0;  // 0: no lines broken
  int attachment = kMTextTopLeft;
  double lineSpacingFactor = 1;
  int lineSpacingStyle = kMTextAtLeast;
};

// The length along the baseline of `text` set in `format` at `height`.
using MeasureText = std::function<double(std::u16string_view text, const MTextFormat& format, double height)>;

// Lays out the paragraphs of an MTEXT as CAD programs do: each paragraph a
// line, broken where it would be wider than the reference width (after a
// blank, or before or after a CJK character; the blanks where it breaks are
// dropped), its pieces side by side as `measure` finds them. The first
// baseline lies the tallest height of its line below the top; each next one
// lies the line spacing factor times 5/3 of the height below the one before
// (at least: the MTEXT's height or the line's tallest; exactly: the MTEXT's).
// The block of lines then stands at the insertion point by its attachment:
// its top, the middle between the top and the last baseline, or the last
// baseline; each line's left end, middle or right end. A paragraph with an
// alignment of its own sets its lines flush left, centred or flush right
// within the block, which is the reference width wide (without one, as wide
// as the widest line) and stands by the attachment. Pieces that show nothing
// are left out.
std::vector<MTextPiece> LayOutMText(const std::vector<MTextParagraph>& paragraphs, const MTextFrame& frame,
                                    const MeasureText& measure);

// The height of the characters in `format` within an MTEXT of `height`.
double HeightOf(const MTextFormat& format, double height);

}  // namespace hollowtype
