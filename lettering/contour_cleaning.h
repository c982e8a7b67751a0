#pragma once

#include <cstdint>
#include <vector>

#include "lettering/drawing_point.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// The resolution of the file: a millionth of a drawing unit, the last
// decimal written.
inline constexpr long double kWrittenResolution = 1e-6L;

// A contour as a cutter needs it. A point written exactly as the point before
// it (six decimals) is dropped, and so is a last point written as the first,
// since the contour closes by itself. Returns false when what is left encloses
// nothing: fewer than three distinct points, or all of them within the
// file's resolution of one straight line. Such a contour is not written at
// all: a cutter would pierce the material there or run back and forth along
// a line.
bool CleanContour(std::vector<DrawingPoint>& points);

// The same with a mark for each point (`marks` as long as `points`): a
// dropped point's mark is added (bitwise or) to the point kept in its place.
bool CleanContour(std::vector<DrawingPoint>& points, std::vector<std::uint8_t>& marks);

// The same for a contour of straight and circular pieces. A vertex written as
// the one before it ends a piece of no length: it goes, and its bulge passes
// to the vertex before. Two distinct vertices enclose something when one of
// the arcs between them rises more than the file's resolution above its chord.
bool CleanContour(std::vector<ArcVertex>& vertices);

}  // namespace hollowtype
