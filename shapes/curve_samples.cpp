#include "shapes/curve_samples.h"

#include <algorithm>
#include <cmath>

#include "outline/adaptive_flattening.h"
#include "outline/bezier_piece.h"

namespace hollowtype {
namespace {

PlaneVector UnitOf(const DrawingPoint& v) {
  const long double n = std::sqrt(v.x * v.x + v.y * v.y);
  return n > 0 ? PlaneVector{v.x / n, v.y / n} : PlaneVector{};
}

bool IsZero(const PlaneVector& v) { return v.x == 0 && v.y == 0; }

// Evenly spaced points of a Bezier piece in double precision, its start
// included and its end left out.
void AppendPoints(const PlacedPiece& placed, std::size_t count, std::vector<MeasurePoint>& points) {
  const auto d = [](const DrawingPoint& p) { return MeasurePoint{static_cast<double>(p.x), static_cast<double>(p.y)}; };
  const MeasurePoint p0 = d(placed.start), p1 = d(placed.piece.control1), p2 = d(placed.piece.control2),
                     p3 = d(placed.piece.end);
  const bool cubic = placed.piece.kind == PieceKind::kCubic;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(count), s = 1 - t;
    if (cubic) {
      const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
      points.push_back({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
    } else {
      const double w0 = s * s, w1 = 2 * s * t, w2 = t * t;
      points.push_back({w0 * p0.x + w1 * p1.x + w2 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p3.y});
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
    AppendPoints(placed, count, points_);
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

DrawingPoint CurveSamples::At(std::size_t position) const {
  const Place place = PlaceOf(position, false);
  const PlacedPiece& placed = pieces_[place.piece];
  if (place.t == 0) return placed.start;
  if (place.t == 1) return placed.piece.end;
  return PointOnPiece(placed.start, placed.piece, place.t);
}

// Where the derivative vanishes (a control point on an end, a cusp) the
// direction is that of the control polygon at the piece's end, or of the
// chord to a neighbouring point.
PlaneVector CurveSamples::Leaving(std::size_t position) const {
  const Place place = PlaceOf(position, false);
  const PlacedPiece& placed = pieces_[place.piece];
  PlaneVector direction = UnitOf(VelocityOnPiece(placed.start, placed.piece, place.t));
  if (IsZero(direction) && place.t == 0) direction = UnitOf(LeavingDirection(placed.start, placed.piece));
  if (IsZero(direction) && position < End()) {
    const MeasurePoint &a = Near(position), &b = Near(position + 1);
    direction = UnitOf({b.x - a.x, b.y - a.y});
  }
  return direction;
}

PlaneVector CurveSamples::Arriving(std::size_t position) const {
  const Place place = PlaceOf(position, true);
  const PlacedPiece& placed = pieces_[place.piece];
  PlaneVector direction = UnitOf(VelocityOnPiece(placed.start, placed.piece, place.t));
  if (IsZero(direction) && place.t == 1) direction = UnitOf(ArrivingDirection(placed.start, placed.piece));
  if (IsZero(direction) && position > 0) {
    const MeasurePoint &a = Near(position - 1), &b = Near(position);
    direction = UnitOf({b.x - a.x, b.y - a.y});
  }
  return direction;
}

}  // namespace hollowtype
