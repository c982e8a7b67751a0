#pragma once

#include <string>

namespace hollowtype {

// Where an MTEXT's insertion point lies on its block of lines (71): the top,
// middle or bottom row, each left, centre and right.
enum MTextAttachment : int {
  kMTextTopLeft = 1,
  kMTextTopCenter,
  kMTextTopRight,
  kMTextMiddleLeft,
  kMTextMiddleCenter,
  kMTextMiddleRight,
  kMTextBottomLeft,
  kMTextBottomCenter,
  kMTextBottomRight,
};

// Whether `attachment` is one of the nine attachment points; CAD programs
// know no other.
inline bool IsMTextAttachment(int attachment) { return attachment >= kMTextTopLeft && attachment <= kMTextBottomRight; }

// How the lines of an MTEXT are spaced (73).
enum MTextLineSpacingStyle : int {
  kMTextAtLeast = 1,  // a line taller than the MTEXT's height pushes the lines apart
  kMTextExactly = 2,  // every line spaced by the MTEXT's height, whatever it holds
};

// The values of an MTEXT entity as a drawing file holds them. Strings are
// UTF-8, angles in degrees.
struct MTextValues {
  std::string contents;            // the chunks (3) and the last part (1) joined, inline codes as stored
  std::string style = "STANDARD";  // the name of its text style
  std::string layer = "0";
  double x = 0, y = 0, z = 0;  // the insertion point, where the attachment point lies
  double height = 0;           // of its characters, unless inline codes set another
  double referenceWidth = 0;   // lines wider than this are broken; 0: lines break only where the contents say
  int attachment = kMTextTopLeft;
  // The direction of its lines, in the world's coordinates (11); without
  // one, the rotation (50) turns the lines about the insertion point.
  bool hasDirection = false;
  double directionX = 1, directionY = 0, directionZ = 0;
  double rotationDegrees = 0;
  double lineSpacingFactor = 1;  // times 5/3 of the height between baselines
  int lineSpacingStyle = kMTextAtLeast;
};

}  // namespace hollowtype
