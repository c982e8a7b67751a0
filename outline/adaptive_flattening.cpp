/*
 * Turns a contour of lines and Bezier pieces into points, each with a flag telling whether the
 * outline may turn there. Flatten walks the pieces in order: MarkJoin judges the join behind a
 * piece, AddPiece appends the piece's points, and Close settles the start once the last piece is
 * known. The flags always belong to the latest point, so the join must be marked before the next
 * piece is added.
 */
#include "outline/adaptive_flattening.h"

#include <algorithm>
#include <cmath>

#include "outline/bezier_piece.h"

namespace hollowtype {
namespace {

// A bound on the steps of one piece, against a tolerance far below what the
// coordinates can resolve.
constexpr std::int64_t kMostSteps = 1 << 20;

// |a - 2 b + c|
long double SecondDifference(const DrawingPoint& a, const DrawingPoint& b, const DrawingPoint& c) {
  return std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y);
}

// Serves one contour only, since Flatten moves its result out.
class Flattener {
 public:
  explicit Flattener(long double tolerance) : tolerance_(tolerance) {}

  FlatContour Flatten(const CurveContour<DrawingPoint>& contour) {
    // The start goes in first so that the later writes to the last flag have an entry to act on;
    // Close may replace this provisional corner.
    Add(contour.start, true);
    DrawingPoint at = contour.start;
    for (std::size_t i = 0; i < contour.pieces.size(); ++i) {
      const CurvePiece<DrawingPoint>& piece = contour.pieces[i];
      if (i > 0) MarkJoin(ArrivingDirection(previousStart_, contour.pieces[i - 1]), LeavingDirection(at, piece));
      AddPiece(at, piece);
      previousStart_ = at;
      at = piece.end;
    }
    Close(contour, at);
    return std::move(flat_);
  }

 private:
  void Add(const DrawingPoint& p, bool corner) {
    if (!flat_.points.empty() && flat_.points.back().x == p.x && flat_.points.back().y == p.y) {
      // A repeated point is merged into the one before it and can raise its flag but not clear it.
      flat_.corners.back() |= corner ? 1 : 0;
      return;
    }
    flat_.points.push_back(p);
    flat_.corners.push_back(corner ? 1 : 0);
  }

  void MarkJoin(const DrawingPoint& in, const DrawingPoint& out) {
    if (TurnsCorner(in, out)) flat_.corners.back() = 1;
  }

  void AddPiece(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece) {
    if (piece.kind == PieceKind::kLine) {
      // Both ends of a line are corners, even where it runs smoothly into a curve.
      flat_.corners.back() = 1;
      Add(piece.end, true);
      return;
    }
    const std::int64_t steps = StepsWithin(start, piece, tolerance_);
    for (std::int64_t i = 1; i < steps; ++i) {
      Add(PointOnPiece(start, piece, static_cast<long double>(i) / steps), false);
    }
    // The end is taken from the piece itself, not computed at t = 1, so it stays exactly equal to
    // the next piece's start.
    Add(piece.end, false);
  }

  // Back at the start, the join of the last piece and the first decides the
  // start's corner; a contour that ends elsewhere closes in a straight line.
  void Close(const CurveContour<DrawingPoint>& contour, const DrawingPoint& end) {
    const bool returns = end.x == contour.start.x && end.y == contour.start.y;
    if (!returns || contour.pieces.empty()) {
      flat_.corners.back() = 1;
      return;
    }
    // The last point repeats the start and is dropped, leaving the closing step implied. A contour
    // that shrank to a single point keeps it.
    if (flat_.points.size() > 1) {
      flat_.points.pop_back();
      flat_.corners.pop_back();
    }
    const DrawingPoint in = ArrivingDirection(previousStart_, contour.pieces.back());
    const DrawingPoint out = LeavingDirection(contour.start, contour.pieces.front());
    if (contour.pieces.back().kind != PieceKind::kLine && contour.pieces.front().kind != PieceKind::kLine) {
      flat_.corners.front() = TurnsCorner(in, out) ? 1 : 0;
    } else {
      flat_.corners.front() = 1;
    }
  }

  long double tolerance_;
  DrawingPoint previousStart_;
  FlatContour flat_;
};

}  // namespace

// Solves the chord error bound for the step count; the factors 1/4 and 3/4 are d (d - 1) / 8 for
// degrees 2 and 3. A quadratic from (0, 0) over (5, 10) to (10, 0) has a second difference of 20
// and a bound of 5, so a tolerance of 0.01 gives sqrt(500), about 22.4, and 23 steps.
std::int64_t StepsWithin(const DrawingPoint& start, const CurvePiece<DrawingPoint>& piece, long double tolerance) {
  long double bound = 0;
  switch (piece.kind) {
    case PieceKind::kLine: return 1;
    case PieceKind::kQuadratic: bound = SecondDifference(start, piece.control1, piece.end) / 4; break;
    case PieceKind::kCubic:
      bound = 0.75L * std::max(SecondDifference(start, piece.control1, piece.control2),
                               SecondDifference(piece.control1, piece.control2, piece.end));
      break;
  }
  const long double steps = std::ceil(std::sqrt(bound / tolerance));
  // The negated test also sends NaN and infinity, as a tolerance of 0 yields, to the limit before
  // the cast to an integer.
  if (!(steps < kMostSteps)) return kMostSteps;
  // Evenly spaced control points give a bound of 0, but the piece still needs one step to reach
  // its end.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(steps));
}

FlatContour FlattenWithin(const CurveContour<DrawingPoint>& contour, long double tolerance) {
  return Flattener(tolerance).Flatten(contour);
}

}  // namespace hollowtype
