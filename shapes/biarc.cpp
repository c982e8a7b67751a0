#include "shapes/biarc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hollowtype {
namespace {

PlaneVector Sub(const DrawingPoint& a, const DrawingPoint& b) { return {a.x - b.x, a.y - b.y}; }
long double Dot(const PlaneVector& a, const PlaneVector& b) { return a.x * b.x + a.y * b.y; }
long double Cross(const PlaneVector& a, const PlaneVector& b) { return a.x * b.y - a.y * b.x; }
long double Norm(const PlaneVector& v) { return std::sqrt(Dot(v, v)); }
PlaneVector Unit(const PlaneVector& v) {
  const long double n = Norm(v);
  return n > 0 ? PlaneVector{v.x / n, v.y / n} : PlaneVector{};
}
MeasurePoint Measure(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The bulge as the file writes it: six decimals.
double WrittenBulge(long double bulge) { return std::nearbyint(static_cast<double>(bulge) * 1e6) / 1e6; }

// The piece from `from` to `to` leaving `from` in the direction `tangent`: its
// bulge is the tangent of half the angle between the tangent and the chord,
// sin / (1 + cos) of that angle.
FittedPiece ArcLeaving(const DrawingPoint& from, const PlaneVector& tangent, const DrawingPoint& to) {
  const PlaneVector chord = Sub(to, from);
  const long double length = Norm(chord);
  const long double below = length + Dot(tangent, chord);
  if (length == 0 || !(below > 0)) return {from, to, length == 0 ? 0.0 : 2.0};
  return {from, to, WrittenBulge(Cross(tangent, chord) / below)};
}

bool LessThanHalfCircle(const FittedPiece& piece) { return std::fabs(piece.bulge) < 1; }

// The tangent length of both arcs of the biarc from p1 (direction t1) to p2
// (direction t2), v = p2 - p1, whose two tangent lengths are equal: the root
// of 2 (1 - t1.t2) r^2 + 2 v.(t1 + t2) r - v.v = 0, written so that nothing
// cancels when the tangents are almost parallel.
std::optional<long double> EqualReach(const PlaneVector& v, const PlaneVector& t1, const PlaneVector& t2) {
  const long double vv = Dot(v, v);
  const long double d = 2 * (1 - Dot(t1, t2));
  const long double vt = Dot(v, {t1.x + t2.x, t1.y + t2.y});
  const long double below = vt + std::sqrt(std::max(0.0L, vt * vt + d * vv));
  if (!(below > 0)) return std::nullopt;
  return vv / below;
}

}  // namespace

FittedPart StraightPart(const DrawingPoint& from, const DrawingPoint& to) {
  FittedPart part;
  part.pieces[0] = {from, to, 0};
  part.count = 1;
  return part;
}

std::optional<FittedPart> ArcPart(const DrawingPoint& from, const PlaneVector& leaving, const DrawingPoint& to) {
  const FittedPiece arc = ArcLeaving(from, leaving, to);
  if (!LessThanHalfCircle(arc)) return std::nullopt;
  FittedPart part;
  part.pieces[0] = arc;
  part.count = 1;
  return part;
}

std::optional<FittedPart> Biarc(const DrawingPoint& from, const PlaneVector& leaving, const DrawingPoint& to,
                                const PlaneVector& arriving, long double share) {
  const PlaneVector v = Sub(to, from);
  const std::optional<long double> equal = EqualReach(v, leaving, arriving);
  if (!equal) return std::nullopt;
  // The second tangent length follows from the first (Bolton): the joint
  // divides the segment between the tangents' ends in their ratio.
  const long double reach1 = *equal * share;
  long double reach2 = reach1;
  if (share != 1) {
    const long double below = Dot(v, arriving) - reach1 * (Dot(leaving, arriving) - 1);
    if (std::fabs(below) < 1e-15L) return std::nullopt;
    reach2 = (Dot(v, v) / 2 - reach1 * Dot(v, leaving)) / below;
  }
  if (!(reach1 > 0) || !(reach2 > 0)) return std::nullopt;
  const DrawingPoint q1{from.x + reach1 * leaving.x, from.y + reach1 * leaving.y};
  const DrawingPoint q2{to.x - reach2 * arriving.x, to.y - reach2 * arriving.y};
  const long double total = reach1 + reach2;
  const DrawingPoint joint{(reach2 * q1.x + reach1 * q2.x) / total, (reach2 * q1.y + reach1 * q2.y) / total};
  FittedPart part;
  part.pieces[0] = ArcLeaving(from, leaving, joint);
  part.pieces[1] = ArcLeaving(joint, Unit(Sub(q2, q1)), to);
  part.count = 2;
  if (!LessThanHalfCircle(part.pieces[0]) || !LessThanHalfCircle(part.pieces[1])) return std::nullopt;
  return part;
}

// The chord's direction turned by half the arc's sweep, 2 atan(bulge).
PlaneVector ArrivingDirection(const FittedPiece& piece) {
  const PlaneVector chord = Unit(Sub(piece.to, piece.from));
  const long double b = piece.bulge, cosine = (1 - b * b) / (1 + b * b), sine = 2 * b / (1 + b * b);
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
    if (piece.bulge == 0) continue;
    const double b = piece.bulge, dx = m.to.x - m.from.x, dy = m.to.y - m.from.y;
    const double offset = (1 - b * b) / (4 * b);
    m.center = {(m.from.x + m.to.x) / 2 - dy * offset, (m.from.y + m.to.y) / 2 + dx * offset};
    m.radius = std::sqrt(dx * dx + dy * dy) * (1 + b * b) / (4 * std::fabs(b));
    m.turn = b > 0 ? 1 : -1;
  }
  if (count_ == 2) {
    joint_ = measured_[1].from;
    const PlaneVector direction = ArrivingDirection(part.pieces[0]);
    jointDirection_ = {static_cast<double>(direction.x), static_cast<double>(direction.y)};
  }
}

double PartDistance::SignedDistance(const MeasurePoint& p) const {
  if (count_ == 1) return DistanceFrom(measured_[0], p);
  const double along = (p.x - joint_.x) * jointDirection_.x + (p.y - joint_.y) * jointDirection_.y;
  return DistanceFrom(measured_[along < 0 ? 0 : 1], p);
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
double PartDistance::DistanceFrom(const Measured& m, const MeasurePoint& p) {
  const double fx = p.x - m.from.x, fy = p.y - m.from.y;
  double across = 0;
  bool within = false;
  if (m.turn == 0) {
    const double cx = m.to.x - m.from.x, cy = m.to.y - m.from.y;
    const double length2 = cx * cx + cy * cy;
    if (length2 == 0) return std::sqrt(fx * fx + fy * fy);
    across = (cx * fy - cy * fx) / std::sqrt(length2);
    const double along = cx * fx + cy * fy;
    within = along >= 0 && along <= length2;
  } else {
    const double dx = p.x - m.center.x, dy = p.y - m.center.y;
    across = (m.radius - std::sqrt(dx * dx + dy * dy)) * m.turn;
    const double rfx = m.from.x - m.center.x, rfy = m.from.y - m.center.y;
    const double rtx = m.to.x - m.center.x, rty = m.to.y - m.center.y;
    within = (rfx * dy - rfy * dx) * m.turn >= 0 && (dx * rty - dy * rtx) * m.turn >= 0;
  }
  if (within) return across;
  const double tx = p.x - m.to.x, ty = p.y - m.to.y;
  const double toEnd = std::sqrt(std::min(fx * fx + fy * fy, tx * tx + ty * ty));
  return across < 0 ? -toEnd : toEnd;
}

}  // namespace hollowtype
