#include "shapes/curve_samples.h"

#include <algorithm>
#include <cmath>

#include "outline/adaptive_flattening.h"
#include "outline/bezier_piece.h"

namespace hollowtype {
namespace {

PlanePoint Measure(const DrawingPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

PlanePoint UnitOf(const PlanePoint& v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y);
  return n > 0 ? PlanePoint{v.x / n, v.y / n} : PlanePoint{};
}

PlanePoint UnitOf(const DrawingPoint& v) {
  return UnitOf(PlanePoint{static_cast<double>(v.x), static_cast<double>(v.y)});
}

PlanePoint Between(const PlanePoint& a, const PlanePoint& b) { return {b.x - a.x, b.y - a.y}; }

bool IsZero(const PlanePoint& v) { return v.x == 0 && v.y == 0; }

// The start, control points and end of a piece (a quadratic's control point
// twice) in double precision.
std::array<PlanePoint, 4> Controls(const PlacedPiece& placed) {
  const bool cubic = placed.piece.kind == PieceKind::kCubic;
  return {Measure(placed.start), Measure(placed.piece.control1),
          Measure(cubic ? placed.piece.control2 : placed.piece.control1), Measure(placed.piece.end)};
}

// Evenly spaced points of a Bezier piece, its start included and its end
// left out.
void AppendPoints(const std::array<PlanePoint, 4>& c, bool cubic, std::size_t count, std::vector<PlanePoint>& points) {
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(count), s = 1 - t;
    if (cubic) {
      const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
      points.push_back({w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x,
                        w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y});
    } else {
      const double w0 = s * s, w1 = 2 * s * t, w2 = t * t;
      points.push_back({w0 * c[0].x + w1 * c[1].x + w2 * c[3].x, w0 * c[0].y + w1 * c[1].y + w2 * c[3].y});
    }
  }
}

}  // namespace

CurveSamples::CurveSamples(std::span<const PlacedPiece> pieces, long double tolerance) : pieces_(pieces) {
  for (std::uint32_t i = 0; i < pieces.size(); ++i) {
    const PlacedPiece& placed = pieces[i];
    const std::int64_t steps = std::max(kLeastSteps, StepsWithin(placed.start, placed.piece, tolerance));
    const std::size_t count = static_cast<std::size_t>(steps) * kPointsPerStep;
    firstOfPiece_.push_back(points_.size());
    pointsOfPiece_.push_back(count);
    controls_.push_back(Controls(placed));
    AppendPoints(controls_.back(), placed.piece.kind == PieceKind::kCubic, count, points_);
    pieceAfter_.resize(points_.size(), i);
  }
  const DrawingPoint& end = pieces.back().piece.end;
  points_.push_back({static_cast<double>(end.x), static_cast<double>(end.y)});
  pieceAfter_.push_back(static_cast<std::uint32_t>(pieces.size() - 1));
}

CurveSamples::Place CurveSamples::PlaceOf(std::size_t position, bool arriving) const {
  std::uint32_t piece = pieceAfter_[position];
  if (arriving && position > 0 && position == firstOfPiece_[piece]) --piece;
  if (position == End()) return {piece, 1};
  const std::size_t into = position - firstOfPiece_[piece];
  return {piece, static_cast<long double>(into) / static_cast<long double>(pointsOfPiece_[piece])};
}

std::size_t CurveSamples::NextStep(std::size_t position) const {
  const std::uint32_t piece = pieceAfter_[position];
  const std::size_t into = position - firstOfPiece_[piece];
  return std::min(End(), firstOfPiece_[piece] + (into / kPointsPerStep + 1) * kPointsPerStep);
}

std::size_t CurveSamples::NextJoin(std::size_t position) const {
  const std::uint32_t piece = pieceAfter_[position];
  return piece + 1 < firstOfPiece_.size() ? firstOfPiece_[piece + 1] : End();
}

DrawingPoint CurveSamples::At(std::size_t position) const {
  const Place place = PlaceOf(position, false);
  const PlacedPiece& placed = pieces_[place.piece];
  if (place.t == 0) return placed.start;
  if (place.t == 1) return placed.piece.end;
  return PointOnPiece(placed.start, placed.piece, place.t);
}

PlanePoint CurveSamples::Velocity(const Place& place) const {
  const std::array<PlanePoint, 4>& c = controls_[place.piece];
  const double t = static_cast<double>(place.t), s = 1 - t;
  const PlanePoint d0 = Between(c[0], c[1]), d1 = Between(c[1], c[2]), d2 = Between(c[2], c[3]);
  if (pieces_[place.piece].piece.kind == PieceKind::kCubic) {
    const double w0 = 3 * s * s, w1 = 6 * s * t, w2 = 3 * t * t;
    return {w0 * d0.x + w1 * d1.x + w2 * d2.x, w0 * d0.y + w1 * d1.y + w2 * d2.y};
  }
  return {2 * (s * d0.x + t * d2.x), 2 * (s * d0.y + t * d2.y)};
}

// Where the derivative vanishes (a control point on an end, a cusp) the
// direction is that of the control polygon at the piece's end, or of the
// chord to a neighbouring point.
PlanePoint CurveSamples::Leaving(std::size_t position) const {
  const Place place = PlaceOf(position, false);
  const PlacedPiece& placed = pieces_[place.piece];
  PlanePoint direction = UnitOf(Velocity(place));
  if (IsZero(direction) && place.t == 0) direction = UnitOf(LeavingDirection(placed.start, placed.piece));
  if (IsZero(direction) && position < End()) direction = UnitOf(Between(Near(position), Near(position + 1)));
  return direction;
}

PlanePoint CurveSamples::Arriving(std::size_t position) const {
  const Place place = PlaceOf(position, true);
  const PlacedPiece& placed = pieces_[place.piece];
  PlanePoint direction = UnitOf(Velocity(place));
  if (IsZero(direction) && place.t == 1) direction = UnitOf(ArrivingDirection(placed.start, placed.piece));
  if (IsZero(direction) && position > 0) direction = UnitOf(Between(Near(position - 1), Near(position)));
  return direction;
}

}  // namespace hollowtype
