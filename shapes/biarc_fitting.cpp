#include "shapes/biarc_fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "outline/bezier_piece.h"
#include "shapes/biarc.h"
#include "shapes/curve_samples.h"
#include "shapes/polyline_spline.h"

namespace hollowtype {
namespace {

// The search for the longest part that fits stops once the parts that fit
// and that do not differ by at most this share of the part (in samples).
constexpr std::size_t kSearchShare = 32;
// The sine of the largest angle between an arc's end and the curve's
// direction there for the next part to follow it without a kink.
constexpr double kSmoothJoin = 0.002;
// The rest of a stretch is tried as one part when it is at most this many
// times as long as the part before.
constexpr std::size_t kWholeRest = 4;
// The biarcs tried for a part, by the first tangent length as a share of the
// one that makes both equal: the joint moves along the curve.
constexpr double kJointShares[] = {1, 0.7, 1.4, 0.5, 2};
// The fewest points of the curve at which a part's distance is measured.
constexpr std::size_t kLeastPoints = 16;
// Of the tolerance of arcs fitted to a flattened contour, the most that the
// spline read from it may take.
constexpr long double kSplineShare = 0.5L;

bool SamePoint(const DrawingPoint& a, const DrawingPoint& b) { return a.x == b.x && a.y == b.y; }
bool IsLine(const PlacedPiece& p) { return p.piece.kind == PieceKind::kLine; }

long double DistanceToSegment(const DrawingPoint& p, const DrawingPoint& a, const DrawingPoint& b) {
  const long double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const long double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0L, 1.0L) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Covers a smooth stretch of curve from its start to its end with straight
// pieces, arcs and biarcs, each time the longest part that fits within the
// tolerance. Within the stretch each part takes the curve's direction at
// both its ends, so that the parts follow one another without a kink; an
// end of the stretch where the outline turns a corner is free, and a single
// arc may end there.
class StretchFitter {
 public:
  StretchFitter(const CurveSamples& curve, long double tolerance, bool freeStart, bool freeEnd,
                std::vector<ArcVertex>& out)
      : curve_(curve),
        tolerance_(static_cast<double>(tolerance)),
        freeStart_(freeStart),
        freeEnd_(freeEnd),
        out_(out) {}

  // Each part leaves in the direction the part before arrives in, so that
  // the arcs meet without a kink even where an arc ends off the curve's
  // direction. A part is a single arc, or a biarc or straight piece where
  // that reaches more than twice as far (it takes two vertices where the arc
  // takes one). The part that fits from a position grows by doubling while
  // it fits, then by halving the step between the longest that fitted and
  // the shortest that did not, starting from the length of the part before.
  // (Whether a part fits is not strictly monotone in its length: this finds
  // a long part, not always the longest.) A part is written once the next
  // one is known, since a biarc and the part after it may become one or two
  // arcs fewer (Rejoined).
  void Fit() {
    const std::size_t end = curve_.End();
    std::size_t guess = 4 * CurveSamples::kPointsPerStep;
    std::size_t previousStart = 0;
    FittedPart previous;
    leaving_ = curve_.Leaving(0);
    for (std::size_t a = 0; a < end;) {
      from_ = curve_.At(a);
      FittedPart best;
      std::size_t fits = Part(a, guess, best);
      guess = fits - a;
      if (previous.count == 2) {
        if (const std::optional<FittedPart> joined = Rejoined(previousStart, previous, fits, best)) {
          previous.count = 0;
          best = *joined;
          a = previousStart;
        }
      }
      Emit(previous);
      previous = best;
      previousStart = a;
      a = fits;
      if (a < end) leaving_ = LeavingAfter(best, a);
    }
    Emit(previous);
  }

 private:
  void Emit(const FittedPart& part) {
    for (int i = 0; i < part.count; ++i) out_.push_back({part.pieces[i].from, part.pieces[i].bulge});
  }

  // The end of the part from a: the longest single arc found, unless a
  // biarc or a straight piece reaches more than twice as far, and that part
  // in `best`.
  std::size_t Part(std::size_t a, std::size_t guess, FittedPart& best) {
    const std::size_t end = curve_.End();
    const std::size_t arc = LongestArc(a, guess, best);
    if (arc == a) return LongestFit(a, guess, best);
    const std::size_t farther = std::min(a + 2 * (arc - a) + 1, end);
    FittedPart other;
    if (farther == arc || !Try(a, farther, other)) return arc;
    best = other;
    return Search(a, farther, 2 * (farther - a), [&](std::size_t b) { return Try(a, b, best); });
  }

  // The end of the longest part found from a, and the part in `best`.
  std::size_t LongestFit(std::size_t a, std::size_t guess, FittedPart& best) {
    const std::size_t fits = curve_.NextStep(a);
    best = Shortest(a, fits);
    return Search(a, fits, guess, [&](std::size_t b) { return Try(a, b, best); });
  }

  // The end of the longest single arc found from a (a when none fits), and
  // the arc in `arc`.
  std::size_t LongestArc(std::size_t a, std::size_t guess, FittedPart& arc) const {
    const std::size_t fits = curve_.NextStep(a);
    if (!OneArcFits(a, fits, arc)) return a;
    return Search(a, fits, guess, [&](std::size_t b) { return OneArcFits(a, b, arc); });
  }

  // Searches on from `fits`, where a part from a is known to fit, for the
  // end of a longer one for which `attempt` succeeds.
  template <class Attempt>
  std::size_t Search(std::size_t a, std::size_t fits, std::size_t guess, Attempt attempt) const {
    const std::size_t end = curve_.End();
    // What is left of the stretch may fit as one part, even where a
    // shorter part does not (an arc to a free end).
    if (end - a <= kWholeRest * guess && end > fits && attempt(end)) return end;
    std::size_t fails = end + 1;
    for (std::size_t b = std::min(a + guess, end); b > fits;) {
      if (!attempt(b)) {
        fails = b;
        break;
      }
      fits = b;
      b = std::min(a + 2 * (b - a), end);
    }
    while (fits < end && fails - fits > SearchStep(a, fits)) {
      const std::size_t middle = std::min(fits + (fails - fits) / 2, end);
      if (attempt(middle)) {
        fits = middle;
      } else {
        fails = middle;
      }
    }
    return fits;
  }

  // The arc leaving position a in the direction the part before arrives in,
  // to position b, into `fitted` when it fits and may end there.
  bool OneArcFits(std::size_t a, std::size_t b, FittedPart& fitted) const {
    const std::optional<FittedPart> arc = ArcPart(from_, leaving_, curve_.At(b));
    return arc && EndsWell(arc->pieces[0], b) && Fits(arc, a, b, fitted);
  }

  static std::size_t SearchStep(std::size_t a, std::size_t fits) {
    return std::max<std::size_t>(1, (fits - a) / kSearchShare);
  }

  // True when an arc ending at position b with `last` may end there: at a
  // smooth join that ends the stretch it must arrive in the curve's
  // direction; inside the stretch b must not be a join of pieces that meet
  // at an angle, since the next part leaves in the arc's direction.
  bool EndsWell(const FittedPiece& last, std::size_t b) const {
    if (b == curve_.End()) return freeEnd_ || Meets(ArrivingDirection(last), curve_.Arriving(b));
    return curve_.PieceAfter(b - 1) == curve_.PieceAfter(b) || Meets(curve_.Arriving(b), curve_.Leaving(b));
  }

  // The direction the part after `part`, which ends at position b, leaves
  // in: the curve's where `part` arrives in it (or is straight), else the
  // direction of its last arc.
  PlanePoint LeavingAfter(const FittedPart& part, std::size_t b) const {
    const FittedPiece& last = part.pieces[part.count - 1];
    if (last.bulge == 0) return curve_.Leaving(b);
    const PlanePoint arriving = ArrivingDirection(last);
    return Meets(arriving, curve_.Arriving(b)) ? curve_.Leaving(b) : arriving;
  }

  // To the end of the step: a biarc when one fits, else the chord, which
  // lies within the tolerance.
  FittedPart Shortest(std::size_t a, std::size_t b) {
    FittedPart part = StraightPart(from_, curve_.At(b));
    Try(a, b, part);
    return part;
  }

  // A straight piece, an arc at a free end of the stretch, or a biarc from
  // position a to position b, into `fitted`.
  bool Try(std::size_t a, std::size_t b, FittedPart& fitted) {
    const DrawingPoint to = curve_.At(b);
    const PlanePoint arriving = curve_.Arriving(b);
    return (Straight(a, b, arriving) && Fits(StraightPart(from_, to), a, b, fitted)) ||
           ArcFits(from_, to, arriving, a, b, fitted) || BiarcFits(from_, leaving_, to, arriving, a, b, fitted);
  }

  // True when a straight piece from a to b would meet the curve at both ends
  // without a corner (where the stretch ends at a corner, anyhow).
  bool Straight(std::size_t a, std::size_t b, const PlanePoint& arriving) const {
    const PlanePoint &from = curve_.Near(a), &to = curve_.Near(b);
    const DrawingPoint chord{to.x - from.x, to.y - from.y};
    const auto smooth = [&](const PlanePoint& v, const DrawingPoint& w) {
      return !TurnsCorner({v.x, v.y}, w) && !TurnsCorner(w, {v.x, v.y});
    };
    return (smooth(leaving_, chord) || (freeStart_ && a == 0)) &&
           (smooth(arriving, chord) || (freeEnd_ && b == curve_.End()));
  }

  bool Fits(const std::optional<FittedPart>& part, std::size_t a, std::size_t b, FittedPart& fitted) const {
    if (!part || !Within(*part, a, b)) return false;
    fitted = *part;
    return true;
  }

  // One arc: leaving `from` in the curve's direction, where it reaches `to`
  // in the curve's direction too or b ends the stretch at a corner; arriving
  // at `to` in the curve's direction where a starts the stretch at a corner;
  // when both ends are corners, also the arc between these two.
  bool ArcFits(const DrawingPoint& from, const DrawingPoint& to, const PlanePoint& arriving, std::size_t a,
               std::size_t b, FittedPart& fitted) const {
    const bool freeStart = freeStart_ && a == 0, freeEnd = freeEnd_ && b == curve_.End();
    std::optional<FittedPart> leaving = ArcPart(from, leaving_, to), reaching;
    if (leaving && (freeEnd || Meets(ArrivingDirection(leaving->pieces[0]), arriving)) && Fits(leaving, a, b, fitted)) {
      return true;
    }
    if (!freeStart) return false;
    reaching = ArcPart(to, {-arriving.x, -arriving.y}, from);
    if (reaching) reaching->pieces[0] = {from, to, -reaching->pieces[0].bulge};
    if (Fits(reaching, a, b, fitted)) return true;
    if (!freeEnd || !leaving || !reaching) return false;
    FittedPart between = *leaving;
    between.pieces[0].bulge = std::nearbyint((leaving->pieces[0].bulge + reaching->pieces[0].bulge) * 5e5) / 1e6;
    return Fits(between, a, b, fitted);
  }

  // True when a part arriving in direction `end` meets the curve arriving
  // in direction `curve` without a kink.
  static bool Meets(const PlanePoint& end, const PlanePoint& curve) {
    return std::fabs(end.x * curve.y - end.y * curve.x) <= kSmoothJoin && end.x * curve.x + end.y * curve.y > 0;
  }

  // The biarc with equal tangent lengths, and when that strays too far,
  // biarcs whose joint lies nearer one end or the other.
  bool BiarcFits(const DrawingPoint& from, const PlanePoint& leaving, const DrawingPoint& to,
                 const PlanePoint& arriving, std::size_t a, std::size_t b, FittedPart& fitted) const {
    const BiarcEnds ends(from, leaving, to, arriving);
    for (const double share : kJointShares) {
      if (Fits(ends.Biarc(share), a, b, fitted)) return true;
    }
    return false;
  }

  // The biarc `previous` from position a, and the part `next` after it to
  // b, as the first arc of `previous` followed by one arc or a biarc from
  // its end to b: one or two vertices fewer, when it fits.
  std::optional<FittedPart> Rejoined(std::size_t a, const FittedPart& previous, std::size_t b,
                                     const FittedPart& next) const {
    const FittedPiece& first = previous.pieces[0];
    const PlanePoint leaving = ArrivingDirection(first);
    const DrawingPoint to = curve_.At(b);
    FittedPart joined;
    const std::optional<FittedPart> arc = ArcPart(first.to, leaving, to);
    if (arc && EndsWell(arc->pieces[0], b) && Fits(Followed(first, *arc), a, b, joined)) return joined;
    if (next.count < 2) return std::nullopt;
    const BiarcEnds ends(first.to, leaving, to, curve_.Arriving(b));
    for (const double share : kJointShares) {
      const std::optional<FittedPart> biarc = ends.Biarc(share);
      if (biarc && Fits(Followed(first, *biarc), a, b, joined)) return joined;
    }
    return std::nullopt;
  }

  // The distances of points of the curve between positions a and b from the
  // part bound how far the curve strays from it: between two neighbouring
  // points by at most the larger of their distances and an eighth of the
  // distances' second derivative times the square of the points' spacing
  // (the error of straight interpolation), the derivative taken from three
  // neighbouring points. The points are at least kLeastPoints, so that the
  // distances follow the part's shape. Every point of the curve then lies
  // within the tolerance of the part; and as long as the tolerance is below
  // the part's radii the point of the part nearest to a point of the curve
  // moves continuously from end to end, so every point of the part lies
  // within the tolerance of the curve too. Parts that do not fit mostly
  // stray in their middle: looked at first.
  bool Within(const FittedPart& part, std::size_t a, std::size_t b) const {
    const PartDistance distance(part);
    if (!(distance.SmallestRadius() > 2 * tolerance_)) return false;
    for (const std::size_t k : {(a + b) / 2, (3 * a + b) / 4, (a + 3 * b) / 4}) {
      if (!(std::fabs(distance.SignedDistance(curve_.Near(k))) <= tolerance_)) return false;
    }
    const std::size_t stride = std::max<std::size_t>(1, (b - a) / kLeastPoints);
    Interpolation measured(curve_.Near(a));
    for (std::size_t k = a; k < b;) {
      const std::size_t next = std::min({k + stride, curve_.NextJoin(k), b});
      // A stretch shorter than the stride, before a join or b, is measured
      // at its middle too.
      if (next - k < stride && next - k > 1) {
        const std::size_t middle = (k + next) / 2;
        measured.Add(curve_.Near(middle), distance.SignedDistance(curve_.Near(middle)));
      }
      measured.Add(curve_.Near(next), next == b ? 0 : distance.SignedDistance(curve_.Near(next)));
      if (!(measured.largest <= tolerance_)) return false;
      k = next;
    }
    return measured.largest + measured.bend <= tolerance_;
  }

  // The distances at points along the curve: the largest, and the largest
  // error that straight interpolation between neighbouring points can make.
  class Interpolation {
   public:
    explicit Interpolation(const PlanePoint& start) : points_{start, start} {}

    void Add(const PlanePoint& p, double distance) {
      const double dx = p.x - points_[1].x, dy = p.y - points_[1].y, h2 = std::sqrt(dx * dx + dy * dy);
      // The second derivative 2 ((d2 - d1) / h2 - (d1 - d0) / h1) / (h1 + h2)
      // times h^2 / 8, over one division.
      if (count_ >= 1 && h1_ > 0 && h2 > 0) {
        const double h = std::max(h1_, h2);
        const double turn = (distance - values_[1]) * h1_ - (values_[1] - values_[0]) * h2;
        bend = std::max(bend, std::fabs(turn) * h * h / (4 * h1_ * h2 * (h1_ + h2)));
      }
      points_[0] = points_[1], points_[1] = p;
      values_[0] = values_[1], values_[1] = distance;
      h1_ = h2;
      ++count_;
      largest = std::max(largest, std::fabs(distance));
    }

    double largest = 0;
    double bend = 0;

   private:
    PlanePoint points_[2];
    double values_[2] = {0, 0};
    double h1_ = 0;
    int count_ = 0;
  };

  const CurveSamples& curve_;
  double tolerance_;
  bool freeStart_, freeEnd_;
  // Where the part being fitted starts, and the direction it leaves in.
  DrawingPoint from_;
  PlanePoint leaving_;
  std::vector<ArcVertex>& out_;
};

// The contour's pieces with their starts, pieces of no length left out; a
// contour that ends elsewhere than at its start closes with a straight piece.
std::vector<PlacedPiece> PlacedPieces(const CurveContour<DrawingPoint>& contour) {
  std::vector<PlacedPiece> placed;
  DrawingPoint at = contour.start;
  for (const CurvePiece<DrawingPoint>& piece : contour.pieces) {
    const bool still = SamePoint(piece.end, at) && SamePoint(piece.control1, at) &&
                       (piece.kind != PieceKind::kCubic || SamePoint(piece.control2, at));
    if (still || (piece.kind == PieceKind::kLine && SamePoint(piece.end, at))) continue;
    placed.push_back({at, piece});
    at = piece.end;
  }
  if (!SamePoint(at, contour.start)) placed.push_back({at, {PieceKind::kLine, {}, {}, contour.start}});
  return placed;
}

// True when the outline must have a vertex where piece i - 1 meets piece i:
// at the ends of straight pieces and where curves meet at a corner.
bool VertexAt(std::span<const PlacedPiece> pieces, std::size_t i) {
  const PlacedPiece& before = pieces[(i + pieces.size() - 1) % pieces.size()];
  const PlacedPiece& after = pieces[i];
  if (IsLine(before) || IsLine(after)) return true;
  return TurnsCorner(ArrivingDirection(before.start, before.piece), LeavingDirection(after.start, after.piece));
}

// Fits the contour's pieces in order from a vertex round to it again.
class ContourFitter {
 public:
  ContourFitter(std::vector<PlacedPiece> pieces, long double tolerance)
      : pieces_(std::move(pieces)), tolerance_(tolerance) {}

  std::vector<ArcVertex> Fit() {
    const std::size_t n = pieces_.size();
    std::vector<std::size_t> vertices;
    for (std::size_t i = 0; i < n; ++i) {
      if (VertexAt(pieces_, i)) vertices.push_back(i);
    }
    if (vertices.empty()) {
      FitCurves(0, n);
      return std::move(out_);
    }
    // Started after a curve where there is one, so that the straight pieces
    // before the start are joined with those after it.
    const auto afterCurve = std::find_if(vertices.begin(), vertices.end(),
                                         [&](std::size_t i) { return !IsLine(pieces_[(i + n - 1) % n]); });
    const std::size_t start = afterCurve == vertices.end() ? vertices.front() : *afterCurve;
    std::size_t i = start;
    do {
      if (IsLine(pieces_[i])) {
        straight_.push_back(pieces_[i].start);
        i = (i + 1) % n;
        continue;
      }
      FlushStraight(pieces_[i].start);
      std::size_t end = i + 1;
      while (!VertexAt(pieces_, end % n)) ++end;
      FitCurves(i, end);
      i = end % n;
    } while (i != start);
    FlushStraight(pieces_[start].start);
    return std::move(out_);
  }

 private:
  // The curve pieces from..to (exclusive, wrapping round the contour).
  void FitCurves(std::size_t from, std::size_t to) {
    std::vector<PlacedPiece> stretch;
    for (std::size_t i = from; i < to; ++i) stretch.push_back(pieces_[i % pieces_.size()]);
    const CurveSamples samples(stretch, tolerance_);
    StretchFitter(samples, tolerance_, Kinked(from), Kinked(to), out_).Fit();
  }

  // True when the outline turns a corner where piece i - 1 meets piece i.
  bool Kinked(std::size_t i) const {
    const std::size_t n = pieces_.size();
    const PlacedPiece& before = pieces_[(i + n - 1) % n];
    const PlacedPiece& after = pieces_[i % n];
    return TurnsCorner(ArrivingDirection(before.start, before.piece), LeavingDirection(after.start, after.piece));
  }

  // The straight pieces gathered since the last curve, up to `end`: each
  // vertex that lies within the tolerance of the line from the vertex kept
  // before it to one further on is left out.
  void FlushStraight(const DrawingPoint& end) {
    if (straight_.empty()) return;
    straight_.push_back(end);
    const std::size_t last = straight_.size() - 1;
    for (std::size_t kept = 0; kept < last;) {
      out_.push_back({straight_[kept], 0});
      std::size_t next = kept + 1;
      while (next < last && Spans(kept, next + 1)) ++next;
      kept = next;
    }
    straight_.clear();
  }

  bool Spans(std::size_t from, std::size_t to) const {
    for (std::size_t k = from + 1; k < to; ++k) {
      if (DistanceToSegment(straight_[k], straight_[from], straight_[to]) > tolerance_) return false;
    }
    return true;
  }

  std::vector<PlacedPiece> pieces_;
  long double tolerance_;
  std::vector<DrawingPoint> straight_;
  std::vector<ArcVertex> out_;
};

}  // namespace

std::vector<ArcVertex> FitArcs(const CurveContour<DrawingPoint>& contour, long double tolerance) {
  std::vector<PlacedPiece> pieces = PlacedPieces(contour);
  if (pieces.empty()) return {{contour.start, 0}};
  return ContourFitter(std::move(pieces), tolerance).Fit();
}

std::vector<ArcVertex> FitArcs(const FlatContour& contour, long double tolerance) {
  const PolylineSpline spline = SplineThrough(contour, tolerance * kSplineShare);
  return FitArcs(spline.contour, tolerance - spline.deviation);
}

}  // namespace hollowtype
