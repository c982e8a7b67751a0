#include "geometry/plane_geometry.h"

#include <cmath>
#include <numbers>

namespace hollowtype {
namespace {

// The results of LineAngle are extended-precision constants.
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kHalfPi = kPi / 2;
constexpr long double kThreeHalfPi = 4.712388980384689857693965074919254326296L;
constexpr long double kTwoPi = 2 * kPi;

// PolarPoint compares its angle, a double, with the doubles nearest to these.
constexpr double kHalfPiDouble = std::numbers::pi / 2;
constexpr double kPiDouble = std::numbers::pi;
constexpr double kThreeHalfPiDouble = 4.712388980384689857693965074919254326296;

constexpr long double kAxisTolerance = 0.00001L;
constexpr long double kParallelTolerance = 1e-12L;
constexpr long double kSegmentStart = 1e-12L;

bool WithinSegment(long double position) { return position >= kSegmentStart && position <= 1.0L; }

}  // namespace

PolarStep::PolarStep(double angle) {
  if (angle == 0.0) {
    axis_ = Axis::kRight;
  } else if (angle == kHalfPiDouble) {
    axis_ = Axis::kUp;
  } else if (angle == kPiDouble) {
    axis_ = Axis::kLeft;
  } else if (angle == kThreeHalfPiDouble) {
    axis_ = Axis::kDown;
  } else {
    const long double a = angle;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
  }
}

ExtendedPoint PolarStep::From(const ExtendedPoint& p, double distance) const {
  const long double d = distance;
  switch (axis_) {
    case Axis::kRight: return {p.x + d, p.y};
    case Axis::kUp: return {p.x, p.y + d};
    case Axis::kLeft: return {p.x - d, p.y};
    case Axis::kDown: return {p.x, p.y - d};
    case Axis::kNone: break;
  }
  return {p.x + cos_ * d, p.y + sin_ * d};
}

ExtendedPoint PolarPoint(const ExtendedPoint& p, double angle, double distance) {
  return PolarStep(angle).From(p, distance);
}

long double PointDistance(const ExtendedPoint& p1, const ExtendedPoint& p2) {
  const long double dy = p1.y - p2.y;
  const long double dx = p1.x - p2.x;
  return std::sqrt(dy * dy + dx * dx);
}

long double LineAngle(const ExtendedPoint& p1, const ExtendedPoint& p2) {
  const long double dx = p2.x - p1.x;
  const long double dy = p2.y - p1.y;
  if (std::fabs(dx) < kAxisTolerance) return p2.y > p1.y ? kHalfPi : kThreeHalfPi;
  if (std::fabs(dy) < kAxisTolerance) return p2.x > p1.x ? 0.0L : kPi;
  const long double r = std::fabs(std::atan(dy / dx));
  if (dx > 0 && dy > 0) return r;
  if (dx < 0 && dy > 0) return kPi - r;
  if (dx > 0 && dy < 0) return kTwoPi - r;
  return kPi + r;
}

bool CrossPoint(const ExtendedPoint& p1, const ExtendedPoint& p2, const ExtendedPoint& p3, const ExtendedPoint& p4,
                bool segmentsOnly, ExtendedPoint& crossing) {
  const long double d = (p4.x - p3.x) * (p2.y - p1.y) - (p2.x - p1.x) * (p4.y - p3.y);
  if (std::fabs(d) <= kParallelTolerance) return false;
  const long double t = ((p3.y - p1.y) * (p4.x - p3.x) - (p3.x - p1.x) * (p4.y - p3.y)) / d;
  const long double s = ((p3.y - p1.y) * (p2.x - p1.x) - (p3.x - p1.x) * (p2.y - p1.y)) / d;
  if (segmentsOnly && !(WithinSegment(s) && WithinSegment(t))) return false;
  crossing = {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
  return true;
}

}  // namespace hollowtype
