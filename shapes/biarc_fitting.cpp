#include "shapes/biarc_fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lettering/bulge_arc.h"

namespace hollowtype {
namespace {

// Points sampled on each fitted piece to check that it stays near the contour.
constexpr int kSamplesPerPiece = 8;
// The biarcs tried for a part, by the first tangent length as a share of the
// one that makes both equal: the joint moves along the curve.
constexpr long double kJointShares[] = {1.0L, 0.5L, 2.0L};
// A piece turning less than this (radians) is straight.
constexpr long double kStraightTurn = 1e-9L;

struct Vec {
  long double x = 0;
  long double y = 0;
};

Vec Sub(const DrawingPoint& a, const DrawingPoint& b) { return {a.x - b.x, a.y - b.y}; }
long double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }
long double Cross(const Vec& a, const Vec& b) { return a.x * b.y - a.y * b.x; }
long double Norm(const Vec& v) { return std::hypot(v.x, v.y); }
Vec Scaled(const Vec& v, long double s) { return {v.x * s, v.y * s}; }
Vec Unit(const Vec& v) {
  const long double n = Norm(v);
  return n > 0 ? Scaled(v, 1 / n) : Vec{};
}
long double Distance(const DrawingPoint& a, const DrawingPoint& b) { return Norm(Sub(a, b)); }

// The bulge as the file writes it: six decimals.
double WrittenBulge(long double bulge) { return static_cast<double>(std::nearbyint(bulge * 1e6L) / 1e6L); }

// A fitted piece: the arc (or straight piece, bulge 0) from `from` to `to`.
struct Piece {
  DrawingPoint from, to;
  double bulge = 0;
};

// The piece from `from` to `to` leaving `from` in the direction `tangent`.
Piece ArcLeaving(const DrawingPoint& from, const Vec& tangent, const DrawingPoint& to) {
  const Vec chord = Sub(to, from);
  const long double half = std::atan2(Cross(tangent, chord), Dot(tangent, chord));
  const double bulge = std::fabs(half) < kStraightTurn ? 0.0 : WrittenBulge(std::tan(half / 2));
  return {from, to, bulge};
}

long double DistanceToSegment(const DrawingPoint& p, const DrawingPoint& a, const DrawingPoint& b) {
  const Vec ab = Sub(b, a);
  const long double length2 = Dot(ab, ab);
  long double t = length2 > 0 ? Dot(Sub(p, a), ab) / length2 : 0;
  t = std::clamp(t, 0.0L, 1.0L);
  return Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

// A piece made ready for many distance queries: its circle found once.
struct MeasuredPiece {
  explicit MeasuredPiece(const Piece& piece) : piece(piece) {
    if (piece.bulge == 0) return;
    arc = ArcOfBulge(piece.from, piece.to, piece.bulge);
    fromRadius = Sub(piece.from, arc.center);
    toRadius = Sub(piece.to, arc.center);
  }

  // Pieces are at most half circles (|bulge| <= 1), so a direction from the
  // centre lies within the sweep when it lies between the radii to the ends,
  // turning the sweep's way.
  bool Spans(const Vec& direction) const {
    const long double turn = piece.bulge > 0 ? 1 : -1;
    return Cross(fromRadius, direction) * turn >= 0 && Cross(direction, toRadius) * turn >= 0;
  }

  long double DistanceTo(const DrawingPoint& p) const {
    if (piece.bulge == 0) return DistanceToSegment(p, piece.from, piece.to);
    const Vec direction = Sub(p, arc.center);
    if (Spans(direction)) return std::fabs(Norm(direction) - arc.radius);
    return std::min(Distance(p, piece.from), Distance(p, piece.to));
  }

  DrawingPoint At(long double t) const {
    if (piece.bulge == 0) {
      return {piece.from.x + (piece.to.x - piece.from.x) * t, piece.from.y + (piece.to.y - piece.from.y) * t};
    }
    return PointOnArc(arc, t);
  }

  Piece piece;
  BulgeArc arc;
  Vec fromRadius, toRadius;
};

// One run of the contour: the points from one corner to the next, with the
// curve's direction at each.
class RunFitter {
 public:
  RunFitter(std::vector<DrawingPoint> points, std::vector<Vec> tangents, long double tolerance,
            std::vector<ArcVertex>& out)
      : points_(std::move(points)), tangents_(std::move(tangents)), tolerance_(tolerance), out_(out) {}

  // From the run's start, each time the longest part that one straight piece
  // or one biarc fits: found by doubling the part while it fits, then
  // halving the step between the longest that fitted and the shortest that
  // did not. (Whether a part fits is not strictly monotone in its length, so
  // this finds a long part, not always the longest.)
  void Fit() {
    const std::size_t last = points_.size() - 1;
    for (std::size_t a = 0; a < last;) {
      std::size_t fits = a + 1;
      std::vector<Piece> best{{points_[a], points_[a + 1], 0}};
      std::size_t fails = last + 1;
      for (std::size_t step = 2; a + step <= last; step *= 2) {
        if (!TryPart(a, a + step, best)) {
          fails = a + step;
          break;
        }
        fits = a + step;
      }
      while (fails - fits > 1) {
        const std::size_t middle = fits + (fails - fits) / 2;
        if (TryPart(a, middle, best)) {
          fits = middle;
        } else {
          fails = middle;
        }
      }
      Emit(best);
      a = fits;
    }
  }

 private:
  // The pieces that fit the part from point a to point b, into `fitted`.
  bool TryPart(std::size_t a, std::size_t b, std::vector<Piece>& fitted) const {
    const Piece chord{points_[a], points_[b], 0};
    if (Fits({chord}, a, b)) {
      fitted = {chord};
      return true;
    }
    const std::optional<long double> equal = EqualReach(a, b);
    if (!equal) return false;
    for (const long double share : kJointShares) {
      const std::optional<std::vector<Piece>> biarc = Biarc(a, b, *equal * share);
      if (biarc && Fits(*biarc, a, b)) {
        fitted = *biarc;
        return true;
      }
    }
    return false;
  }

  void Emit(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) out_.push_back({piece.from, piece.bulge});
  }

  // The biarc from point a to point b with the curve's directions there
  // whose first arc reaches the common tangent after `reach1` along the
  // start direction (Bolton's construction: the joint is where the two
  // tangent lengths d1, d2 divide the segment between the tangents' ends).
  std::optional<std::vector<Piece>> Biarc(std::size_t a, std::size_t b, long double reach1) const {
    const DrawingPoint& p1 = points_[a];
    const DrawingPoint& p2 = points_[b];
    const Vec& t1 = tangents_[a];
    const Vec& t2 = tangents_[b];
    const Vec v = Sub(p2, p1);
    const long double below = Dot(v, t2) - reach1 * (Dot(t1, t2) - 1);
    if (!(reach1 > 0) || std::fabs(below) < 1e-15L) return std::nullopt;
    const long double reach2 = (Dot(v, v) / 2 - reach1 * Dot(v, t1)) / below;
    if (!(reach2 > 0)) return std::nullopt;
    const DrawingPoint q1{p1.x + reach1 * t1.x, p1.y + reach1 * t1.y};
    const DrawingPoint q2{p2.x - reach2 * t2.x, p2.y - reach2 * t2.y};
    const long double total = reach1 + reach2;
    const DrawingPoint joint{(reach2 * q1.x + reach1 * q2.x) / total, (reach2 * q1.y + reach1 * q2.y) / total};
    const Piece first = ArcLeaving(p1, t1, joint);
    const Piece second = ArcLeaving(joint, Unit(Sub(q2, q1)), p2);
    if (std::fabs(first.bulge) > 1 || std::fabs(second.bulge) > 1) return std::nullopt;
    return std::vector<Piece>{first, second};
  }

  // The reach of the biarc whose two tangent lengths are equal.
  std::optional<long double> EqualReach(std::size_t a, std::size_t b) const {
    const Vec& t1 = tangents_[a];
    const Vec& t2 = tangents_[b];
    const Vec v = Sub(points_[b], points_[a]);
    const long double vv = Dot(v, v);
    const long double denominator = 2 * (1 - Dot(t1, t2));
    if (denominator < 1e-12L) {
      const long double vt2 = Dot(v, t2);
      if (std::fabs(vt2) < 1e-9L * std::sqrt(vv)) return std::nullopt;
      return vv / (4 * vt2);
    }
    const long double vt = Dot(v, {t1.x + t2.x, t1.y + t2.y});
    return (-vt + std::sqrt(vt * vt + denominator * vv)) / denominator;
  }

  // Both ways: the contour's points and the middles of its segments near the
  // pieces, and points along the pieces near the contour. The points along
  // the pieces follow the contour in its order, so the segment nearest to
  // each is looked for onwards from the one nearest to the point before.
  bool Fits(const std::vector<Piece>& pieces, std::size_t a, std::size_t b) const {
    std::vector<MeasuredPiece> measured(pieces.begin(), pieces.end());
    const auto nearPieces = [&](const DrawingPoint& p) {
      for (const MeasuredPiece& piece : measured) {
        if (piece.DistanceTo(p) <= tolerance_) return true;
      }
      return false;
    };
    // Parts that do not fit mostly stray in their middle: looked at first.
    for (std::size_t i : {(a + b) / 2, (3 * a + b) / 4, (a + 3 * b) / 4}) {
      if (!nearPieces(points_[i])) return false;
    }
    for (std::size_t i = a; i <= b; ++i) {
      if (!nearPieces(points_[i])) return false;
      if (i < b && !nearPieces({(points_[i].x + points_[i + 1].x) / 2, (points_[i].y + points_[i + 1].y) / 2})) {
        return false;
      }
    }
    std::size_t segment = a;
    const auto distanceTo = [&](const DrawingPoint& p, std::size_t i) {
      return DistanceToSegment(p, points_[i], points_[i + 1]);
    };
    for (const MeasuredPiece& piece : measured) {
      for (int k = 1; k < kSamplesPerPiece; ++k) {
        const DrawingPoint p = piece.At(static_cast<long double>(k) / kSamplesPerPiece);
        while (distanceTo(p, segment) > tolerance_) {
          if (++segment == b) return false;
        }
      }
    }
    return true;
  }

  std::vector<DrawingPoint> points_;
  std::vector<Vec> tangents_;
  long double tolerance_;
  std::vector<ArcVertex>& out_;
};

// The direction at b of the circle through a, b and c (exact for points on a
// circle, the chords' direction for points on a line).
Vec DirectionThrough(const DrawingPoint& a, const DrawingPoint& b, const DrawingPoint& c) {
  const Vec d1 = Sub(b, a);
  const Vec d2 = Sub(c, b);
  const long double n1 = Dot(d1, d1), n2 = Dot(d2, d2);
  if (n1 == 0 || n2 == 0) return Unit(n1 == 0 ? d2 : d1);
  return Unit({d1.x / n1 + d2.x / n2, d1.y / n1 + d2.y / n2});
}

// The direction at the end of the chord from `b` to `end` on the circle whose
// direction at `b` is `atB`: the mirror image of `atB` across the chord.
Vec MirroredAcross(const Vec& atB, const DrawingPoint& b, const DrawingPoint& end) {
  const Vec u = Unit(Sub(end, b));
  const long double along = Dot(atB, u);
  return Unit({2 * along * u.x - atB.x, 2 * along * u.y - atB.y});
}

// The directions of the curve at the points of a run: inside from both
// neighbours, at a corner from the run's own side.
std::vector<Vec> RunTangents(const std::vector<DrawingPoint>& run, bool smoothEnds, const DrawingPoint& before,
                             const DrawingPoint& after) {
  const std::size_t m = run.size() - 1;
  std::vector<Vec> tangents(run.size());
  for (std::size_t i = 1; i < m; ++i) tangents[i] = DirectionThrough(run[i - 1], run[i], run[i + 1]);
  if (smoothEnds) {
    tangents[0] = DirectionThrough(before, run[0], run[1]);
    tangents[m] = DirectionThrough(run[m - 1], run[m], after);
  } else if (m == 1) {
    tangents[0] = tangents[1] = Unit(Sub(run[1], run[0]));
  } else {
    const Vec reversedSecond{-tangents[1].x, -tangents[1].y};
    const Vec first = MirroredAcross(reversedSecond, run[1], run[0]);
    tangents[0] = {-first.x, -first.y};
    tangents[m] = MirroredAcross(tangents[m - 1], run[m - 1], run[m]);
  }
  return tangents;
}

}  // namespace

std::vector<ArcVertex> FitArcs(const FlatContour& contour, long double tolerance) {
  const std::vector<DrawingPoint>& points = contour.points;
  const std::size_t n = points.size();
  std::vector<ArcVertex> out;
  if (n < 3) {
    for (const DrawingPoint& p : points) out.push_back({p, 0});
    return out;
  }
  std::vector<std::size_t> corners;
  for (std::size_t i = 0; i < n; ++i) {
    if (contour.corners[i] != 0) corners.push_back(i);
  }
  const bool smooth = corners.empty();
  if (smooth) corners.push_back(0);
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const std::size_t from = corners[c];
    const std::size_t to = c + 1 < corners.size() ? corners[c + 1] : corners[0] + n;
    std::vector<DrawingPoint> run;
    for (std::size_t i = from; i <= to; ++i) run.push_back(points[i % n]);
    std::vector<Vec> tangents = RunTangents(run, smooth, points[(from + n - 1) % n], points[(to + 1) % n]);
    RunFitter(std::move(run), std::move(tangents), tolerance, out).Fit();
  }
  return out;
}

}  // namespace hollowtype
