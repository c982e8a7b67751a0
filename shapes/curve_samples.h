#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lettering/drawing_point.h"
#include "outline/curve_contour.h"
#include "shapes/biarc.h"

namespace hollowtype {

// A piece of a contour with the point it starts at.
struct PlacedPiece {
  DrawingPoint start;
  CurvePiece<DrawingPoint> piece;
};

// Consecutive curve pieces sampled for fitting. Each piece is cut into
// evenly spaced parameter steps, as many as keep the chord of each step
// within `tolerance` of the piece (StepsWithin) and at least kLeastSteps,
// and each step into kPointsPerStep evenly spaced points. Positions count
// these points from the first piece's start (0) to the last piece's end
// (End()); the chord between any two points of one step lies within the
// tolerance of the curve.
class CurveSamples {
 public:
  static constexpr std::size_t kPointsPerStep = 8;

  CurveSamples(std::span<const PlacedPiece> pieces, long double tolerance);

  std::size_t End() const { return points_.size() - 1; }

  // The point at a position, in double precision for measuring.
  const PlanePoint& Near(std::size_t position) const { return points_[position]; }
  // The same point in extended precision, as it is written.
  DrawingPoint At(std::size_t position) const;

  // The curve's direction (a unit vector) leaving `position`, and arriving
  // there (they differ only where pieces meet).
  PlanePoint Leaving(std::size_t position) const;
  PlanePoint Arriving(std::size_t position) const;

  // The piece that the stretch from `position` to the next one lies in.
  std::uint32_t PieceAfter(std::size_t position) const { return pieceAfter_[position]; }

  // The first position of the step after the one `position` lies in.
  std::size_t NextStep(std::size_t position) const;

  // The first position after `position` where a piece starts (or End()).
  std::size_t NextJoin(std::size_t position) const;

 private:
  static constexpr std::int64_t kLeastSteps = 2;

  // The piece and its parameter at a position; a position where two pieces
  // meet is the start of the later one, unless `arriving`.
  struct Place {
    std::uint32_t piece;
    long double t;
  };
  Place PlaceOf(std::size_t position, bool arriving) const;

  // The curve's derivative at a place, as a vector.
  PlanePoint Velocity(const Place& place) const;

  std::span<const PlacedPiece> pieces_;
  std::vector<std::array<PlanePoint, 4>> controls_;  // of each piece: start, control points, end
  std::vector<PlanePoint> points_;
  std::vector<std::uint32_t> pieceAfter_;
  std::vector<std::size_t> firstOfPiece_;  // the position of each piece's start
  std::vector<std::size_t> pointsOfPiece_;
};

}  // namespace hollowtype
