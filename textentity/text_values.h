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
  double rotationDegrees = 0;  // about the insertion point, counterclockwise
  double obliqueDegrees = 0;   // the slant of the letters, positive to the right
  int generationFlags = 0;     // kTextBackward, kTextUpsideDown
};

// Generation flags of a TEXT.
inline constexpr int kTextBackward = 2;    // mirrored left to right
inline constexpr int kTextUpsideDown = 4;  // mirrored about the baseline

inline bool IsBackward(const TextValues& text) { return (text.generationFlags & kTextBackward) != 0; }
inline bool IsUpsideDown(const TextValues& text) { return (text.generationFlags & kTextUpsideDown) != 0; }

}  // namespace hollowtype
