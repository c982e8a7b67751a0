#pragma once

#include <string>

namespace hollowtype {

// The values of a single-line TEXT entity as CAD programs hold them: one
// record whether the TEXT is read from a drawing file or from a running CAD
// program. Strings are UTF-8, angles are in degrees (the automation interface
// speaks radians; its binding converts at the edge).
struct TextValues {
  std::string contents;            // as stored: control codes (%%d …) not yet decoded
  std::string style = "STANDARD";  // the name of its text style
  std::string layer = "0";
  double x = 0, y = 0, z = 0;  // the insertion point: the left end of the baseline
  double height = 0;
  double widthFactor = 1;
  double rotationDegrees = 0;   // about the insertion point, counterclockwise
  double obliqueDegrees = 0;    // the slant of the letters, positive to the right
  int generationFlags = 0;      // kTextBackward, kTextUpsideDown
  int horizontalAlignment = 0;  // 72: a TextHorizontalAlignment
  int verticalAlignment = 0;    // 73: a TextVerticalAlignment
  // The alignment point (11): where an aligned TEXT stands (the insertion
  // point only of a TEXT left-aligned on the baseline); the second end of the
  // baseline of an "aligned" or "fit" TEXT. A TEXT without one has its
  // insertion point here.
  double alignX = 0, alignY = 0, alignZ = 0;
};

// Horizontal alignments of a TEXT (72).
enum TextHorizontalAlignment : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAligned = 3,  // between the two points, width and height stretched
  kTextMiddle = 4,   // centred both ways on the letters with their descenders
  kTextFit = 5,      // between the two points, the width stretched
};

// Vertical alignments of a TEXT (73).
enum TextVerticalAlignment : int { kTextBaseline = 0, kTextBottom = 1, kTextVerticalMiddle = 2, kTextTop = 3 };

// Generation flags of a TEXT.
inline constexpr int kTextBackward = 2;    // mirrored left to right
inline constexpr int kTextUpsideDown = 4;  // mirrored about the baseline

inline bool IsBackward(const TextValues& text) { return (text.generationFlags & kTextBackward) != 0; }
inline bool IsUpsideDown(const TextValues& text) { return (text.generationFlags & kTextUpsideDown) != 0; }

// Set on the default alignment: the insertion point is the left end of the
// baseline, whatever font the CAD program draws the text in.
inline bool HasDefaultAlignment(const TextValues& text) {
  return text.horizontalAlignment == kTextLeft && text.verticalAlignment == kTextBaseline;
}

// Whether the TEXT stands between its two points ("aligned" or "fit").
inline bool StandsBetweenPoints(const TextValues& text) {
  return text.horizontalAlignment == kTextAligned || text.horizontalAlignment == kTextFit;
}

}  // namespace hollowtype
