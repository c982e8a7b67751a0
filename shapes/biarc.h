#pragma once

#include <array>
#include <optional>

#include "lettering/drawing_point.h"

namespace hollowtype {

// The fitting computes its directions, and the points it measures many
// distances from, in double precision (PlanePoint), far finer than any
// tolerance (the coordinates are at most a few hundred thousand units); only
// the points where the font's pieces end are written in extended precision.

// One piece of a fitted outline: the circular arc from `from` to `to` with the
// bulge as the file writes it (six decimals), or a straight piece (bulge 0).
struct FittedPiece {
  DrawingPoint from, to;
  double bulge = 0;
};

// What the fitting puts in the place of a part of a curve: a straight piece,
// one arc, a biarc (two arcs meeting with a common tangent), or an arc
// followed by one of these.
struct FittedPart {
  static constexpr int kMostPieces = 3;
  std::array<FittedPiece, kMostPieces> pieces;
  int count = 0;
};

// `first` followed by `then`, which starts where `first` ends.
FittedPart Followed(const FittedPiece& first, const FittedPart& then);

FittedPart StraightPart(const DrawingPoint& from, const DrawingPoint& to);

// The arc from `from`, leaving in the direction `leaving` (a unit vector),
// to `to`; none when it would turn half a circle or more.
std::optional<FittedPart> ArcPart(const DrawingPoint& from, const PlanePoint& leaving, const DrawingPoint& to);

// The direction in which a piece arrives at its end.
PlanePoint ArrivingDirection(const FittedPiece& piece);

// The biarcs from `from`, leaving in the direction `leaving`, to `to`,
// arriving in the direction `arriving` (unit vectors): what they share
// found once, for trying several joints between them.
class BiarcEnds {
 public:
  BiarcEnds(const DrawingPoint& from, const PlanePoint& leaving, const DrawingPoint& to, const PlanePoint& arriving);

  // The biarc whose first tangent length is `share` times the one that
  // makes both equal; none when there is no such biarc or when one of its
  // arcs would turn half a circle or more.
  std::optional<FittedPart> Biarc(double share) const;

 private:
  DrawingPoint from_, to_;
  PlanePoint p1_, p2_;
  PlanePoint leaving_, arriving_;
  PlanePoint v_;  // from p1 to p2
  double equalReach_;
};

// A fitted part made ready for many distance queries: its circles found once.
class PartDistance {
 public:
  explicit PartDistance(const FittedPart& part);

  // The distance of `p` from the part, positive to the left of the part's
  // course and negative to its right.
  double SignedDistance(const PlanePoint& p) const;

  // The smallest radius of the part's arcs (infinite for a straight piece).
  double SmallestRadius() const;

 private:
  struct Measured {
    PlanePoint from, to, center;
    double radius = 0;
    double turn = 0;  // 1 counter-clockwise, -1 clockwise, 0 straight
  };
  static double DistanceFrom(const Measured& m, const PlanePoint& p);
  static PlanePoint EndDirection(const Measured& m);

  std::array<Measured, FittedPart::kMostPieces> measured_;
  int count_ = 0;
  // Where piece i + 1 starts, and the direction of piece i there (at some
  // length): points before the joint along it are measured against piece i.
  std::array<PlanePoint, FittedPart::kMostPieces - 1> joints_;
  std::array<PlanePoint, FittedPart::kMostPieces - 1> jointDirections_;
};

}  // namespace hollowtype
