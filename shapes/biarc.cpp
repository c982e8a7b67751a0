#include "shapes/biarc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hollowtype {
namespace {

PlanePoint Measure(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
PlanePoint Sub(const PlanePoint& a, const PlanePoint& b) { return {a.x - b.x, a.y - b.y}; }
double Dot(const PlanePoint& a, const PlanePoint& b) { return a.x * b.x + a.y * b.y; }
double Cross(const PlanePoint& a, const PlanePoint& b) { return a.x * b.y - a.y * b.x; }
double Norm(const PlanePoint& v) { return std::sqrt(Dot(v, v)); }
PlanePoint Unit(const PlanePoint& v) {
  const double n = Norm(v);
  return n > 0 ? PlanePoint{v.x / n, v.y / n} : PlanePoint{};
}

// The bulge as the file writes it: six decimals.
double WrittenBulge(double bulge) { return std::nearbyint(bulge * 1e6) / 1e6; }

// The bulge of the arc from `from` to `to` leaving `from` in the direction
// `tangent`: the tangent of half the angle between the tangent and the
// chord, sin / (1 + cos) of that angle. 2 (more than a half circle) when the
// chord points back against the tangent.
double BulgeLeaving(const PlanePoint& from, const PlanePoint& tangent, const PlanePoint& to) {
  const PlanePoint chord = Sub(to, from);
  const double length = Norm(chord);
  const double below = length + Dot(tangent, chord);
  if (length == 0) return 0;
  if (!(below > 0)) return 2;
  return WrittenBulge(Cross(tangent, chord) / below);
}

bool LessThanHalfCircle(double bulge) { return std::fabs(bulge) < 1; }

// The tangent length of both arcs of the biarc from p1 (direction t1) to p2
// (direction t2), v = p2 - p1, whose two tangent lengths are equal: the root
// of 2 (1 - t1.t2) r^2 + 2 v.(t1 + t2) r - v.v = 0, written so that nothing
// cancels when the tangents are almost parallel.
double EqualReach(const PlanePoint& v, const PlanePoint& t1, const PlanePoint& t2) {
  const double vv = Dot(v, v);
  const double d = 2 * (1 - Dot(t1, t2));
  const double vt = Dot(v, {t1.x + t2.x, t1.y + t2.y});
  const double below = vt + std::sqrt(std::max(0.0, vt * vt + d * vv));
  return below > 0 ? vv / below : 0;
}

}  // namespace

FittedPart StraightPart(const DrawingPoint& from, const DrawingPoint& to) {
  FittedPart part;
  part.pieces[0] = {from, to, 0};
  part.count = 1;
  return part;
}

FittedPart Followed(const FittedPiece& first, const FittedPart& then) {
  FittedPart part;
  part.pieces[0] = first;
  for (int i = 0; i < then.count; ++i) part.pieces[i + 1] = then.pieces[i];
  part.count = then.count + 1;
  return part;
}

std::optional<FittedPart> ArcPart(const DrawingPoint& from, const PlanePoint& leaving, const DrawingPoint& to) {
  const double bulge = BulgeLeaving(Measure(from), leaving, Measure(to));
  if (!LessThanHalfCircle(bulge)) return std::nullopt;
  FittedPart part;
  part.pieces[0] = {from, to, bulge};
  part.count = 1;
  return part;
}

BiarcEnds::BiarcEnds(const DrawingPoint& from, const PlanePoint& leaving, const DrawingPoint& to,
                     const PlanePoint& arriving)
    : from_(from),
      to_(to),
      p1_(Measure(from)),
      p2_(Measure(to)),
      leaving_(leaving),
      arriving_(arriving),
      v_(Sub(p2_, p1_)),
      equalReach_(EqualReach(v_, leaving, arriving)) {}

// The second tangent length follows from the first (Bolton): the joint
// divides the segment between the tangents' ends in their ratio.
std::optional<FittedPart> BiarcEnds::Biarc(double share) const {
  const double reach1 = equalReach_ * share;
  double reach2 = reach1;
  if (share != 1) {
    const double below = Dot(v_, arriving_) - reach1 * (Dot(leaving_, arriving_) - 1);
    reach2 = below != 0 ? (Dot(v_, v_) / 2 - reach1 * Dot(v_, leaving_)) / below : 0;
  }
  if (!(reach1 > 0) || !(reach2 > 0)) return std::nullopt;
  const PlanePoint q1{p1_.x + reach1 * leaving_.x, p1_.y + reach1 * leaving_.y};
  const PlanePoint q2{p2_.x - reach2 * arriving_.x, p2_.y - reach2 * arriving_.y};
  const double total = reach1 + reach2;
  const PlanePoint joint{(reach2 * q1.x + reach1 * q2.x) / total, (reach2 * q1.y + reach1 * q2.y) / total};
  const double first = BulgeLeaving(p1_, leaving_, joint);
  if (!LessThanHalfCircle(first)) return std::nullopt;
  const double second = BulgeLeaving(joint, Unit(Sub(q2, q1)), p2_);
  if (!LessThanHalfCircle(second)) return std::nullopt;
  const DrawingPoint middle{joint.x, joint.y};
  FittedPart part;
  part.pieces[0] = {from_, middle, first};
  part.pieces[1] = {middle, to_, second};
  part.count = 2;
  return part;
}

// The chord's direction turned by half the arc's sweep, 2 atan(bulge).
PlanePoint ArrivingDirection(const FittedPiece& piece) {
  const PlanePoint chord = Unit(Sub(Measure(piece.to), Measure(piece.from)));
  const double b = piece.bulge, cosine = (1 - b * b) / (1 + b * b), sine = 2 * b / (1 + b * b);
  return {chord.x * cosine - chord.y * sine, chord.x * sine + chord.y * cosine};
}

// The centre lies on the chord's perpendicular bisector, to the left of the
// chord for a counter-clockwise arc, at L (1 - b^2) / (4 b) from its middle.
PartDistance::PartDistance(const FittedPart& part) : count_(part.count) {
  for (int i = 0; i < count_; ++i) {
    Measured& m = measured_[i];
    const FittedPiece& piece = part.pieces[i];
    m.from = Measure(piece.from);
    m.to = Measure(piece.to);
    if (piece.bulge != 0) {
      const double b = piece.bulge, dx = m.to.x - m.from.x, dy = m.to.y - m.from.y;
      const double offset = (1 - b * b) / (4 * b);
      m.center = {(m.from.x + m.to.x) / 2 - dy * offset, (m.from.y + m.to.y) / 2 + dx * offset};
      m.radius = std::sqrt(dx * dx + dy * dy) * (1 + b * b) / (4 * std::fabs(b));
      m.turn = b > 0 ? 1 : -1;
    }
    if (i > 0) {
      joints_[i - 1] = m.from;
      jointDirections_[i - 1] = EndDirection(measured_[i - 1]);
    }
  }
}

// Only the sign of a product with it counts, so the direction is left at
// its length: the chord, or the radius to the end turned a quarter.
PlanePoint PartDistance::EndDirection(const Measured& m) {
  if (m.turn == 0) return Sub(m.to, m.from);
  const PlanePoint radius = Sub(m.to, m.center);
  return {-radius.y * m.turn, radius.x * m.turn};
}

double PartDistance::SignedDistance(const PlanePoint& p) const {
  int i = 0;
  for (; i + 1 < count_; ++i) {
    if (Dot(Sub(p, joints_[i]), jointDirections_[i]) < 0) break;
  }
  return DistanceFrom(measured_[i], p);
}

double PartDistance::SmallestRadius() const {
  double smallest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < count_; ++i) {
    if (measured_[i].turn != 0) smallest = std::min(smallest, measured_[i].radius);
  }
  return smallest;
}

// Within a piece's reach (the segment's length, the arc's sweep) the distance
// across it; beyond, the distance to the nearer end, on the same side. Arcs
// turn less than half a circle, so a direction from the centre lies within
// the sweep when it lies between the radii to the ends, turning the sweep's
// way.
double PartDistance::DistanceFrom(const Measured& m, const PlanePoint& p) {
  const PlanePoint fromP = Sub(p, m.from);
  double across = 0;
  bool within = false;
  if (m.turn == 0) {
    const PlanePoint chord = Sub(m.to, m.from);
    const double length2 = Dot(chord, chord);
    if (length2 == 0) return Norm(fromP);
    across = Cross(chord, fromP) / std::sqrt(length2);
    const double along = Dot(chord, fromP);
    within = along >= 0 && along <= length2;
  } else {
    const PlanePoint radial = Sub(p, m.center);
    across = (m.radius - Norm(radial)) * m.turn;
    within = Cross(Sub(m.from, m.center), radial) * m.turn >= 0 && Cross(radial, Sub(m.to, m.center)) * m.turn >= 0;
  }
  if (within) return across;
  const PlanePoint toP = Sub(p, m.to);
  const double toEnd = std::sqrt(std::min(Dot(fromP, fromP), Dot(toP, toP)));
  return across < 0 ? -toEnd : toEnd;
}

}  // namespace hollowtype
