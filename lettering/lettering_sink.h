#pragma once

#include <span>
#include <string_view>

#include "lettering/drawing_point.h"

namespace hollowtype {

// One straight hatch piece, `from` being the end nearer to the start of its
// hatch line.
struct HatchPiece {
  DrawingPoint from;
  DrawingPoint to;
};

// One vertex of a contour of straight and circular pieces: the piece from it to
// the next vertex (from the last back to the first) is a circular arc whose
// bulge is the tangent of a quarter of its included angle, positive when it
// turns counter-clockwise; a bulge of 0 is a straight piece.
struct ArcVertex {
  DrawingPoint at;
  double bulge = 0;
};

// Receives the lettering as the glyph engine and the hatching make it, in
// drawing units. Every output format implements it; the geometry knows no
// format. Calls come in this order: BeginDrawing once, then per glyph its
// contours followed by its hatch pieces, then EndDrawing once. Layer names
// are UTF-8.
class LetteringSink {
 public:
  virtual ~LetteringSink() = default;

  // `versionVariable` names the header variable that carries the format
  // version ("$ACADVER", or "$IJcadVER" for the older command).
  virtual void BeginDrawing(std::string_view versionVariable) = 0;
  // One closed contour: the segment from the last point back to the first is
  // implied, never repeated as a point.
  virtual void Contour(std::string_view layer, std::span<const DrawingPoint> points) = 0;
  // One closed contour of straight and circular pieces (see ArcVertex).
  virtual void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) = 0;
  // The hatch pieces of one glyph, in their order; called only when there are any.
  virtual void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) = 0;
  virtual void EndDrawing() = 0;
};

}  // namespace hollowtype
