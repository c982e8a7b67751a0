#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "geometry/plane_geometry.h"
#include "lettering/drawing_point.h"
#include "lettering/lettering_sink.h"

namespace hollowtype::test {

// The hatch rule of one glyph, implemented word for word and nothing more:
// every hatch line against every segment of every contour, the segment's
// direction and extension computed again for every line, the crossings of a
// line picked out of the whole list for every line. Slow and obviously right;
// the production code is compared with it.
class LiteralHatch {
 public:
  struct Crossing {
    std::int32_t no;
    ExtendedPoint pt;
  };
  struct Piece {
    ExtendedPoint a;
    ExtendedPoint b;
  };

  LiteralHatch(double height, double pitch, double penX, double penY, double scale, double widthFactor);

  void CollectContour(std::span<const DrawingPoint> contour);
  std::vector<Piece> Pieces() const;
  // Hands the pieces to `sink`, when there are any, as the glyph engine does.
  void Emit(LetteringSink& sink, std::string_view layer) const;
  const std::vector<Crossing>& Crossings() const { return crossings_; }

 private:
  ExtendedPoint LineStart(std::int32_t u) const;
  ExtendedPoint LineEnd(std::int32_t u) const;
  long double LineHeight(std::int32_t u) const;

  double height_, pitch_, penX_, penY_, scale_, widthFactor_;
  std::int32_t n_;
  std::vector<Crossing> crossings_;
};

}  // namespace hollowtype::test
