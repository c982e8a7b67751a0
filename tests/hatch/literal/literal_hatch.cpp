/*
 * Cuts horizontal hatch lines against a glyph's contours and keeps the stretches inside.
 * CollectContour appends the crossings of one contour, tagged with the line's number, to a shared
 * list; Pieces sorts those of a line by distance from its start and pairs first with second, third
 * with fourth. The contours must therefore be collected before Pieces or Emit runs, as a hole
 * splits a line only once its crossings are in the list.
 */
#include "literal/literal_hatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hollowtype::test {
namespace {

struct Segment {
  ExtendedPoint start;
  ExtendedPoint end;
};

bool Coincide(const ExtendedPoint& x, const ExtendedPoint& y) {
  return std::fabs(x.x - y.x) < 0.00001L && std::fabs(x.y - y.y) < 0.00001L;
}

// Decides whether a crossing at a shared vertex counts twice, by trying a hatch line moved
// slightly aside. If that meets both segments or neither, the contour turns back at the vertex and
// both count; if it meets just one, the contour passes through and counts once.
bool ProbeTest(const ExtendedPoint& probeL, const ExtendedPoint& probeR, const Segment& one, const Segment& other) {
  ExtendedPoint x1;
  ExtendedPoint x2;
  const bool crossesOne = CrossPoint(probeL, probeR, one.start, one.end, true, x1);
  const bool crossesOther = CrossPoint(probeL, probeR, other.start, other.end, true, x2);
  return crossesOne == crossesOther;
}

}  // namespace

LiteralHatch::LiteralHatch(double height, double pitch, double penX, double penY, double scale, double widthFactor)
    : height_(height), pitch_(pitch), penX_(penX), penY_(penY), scale_(scale), widthFactor_(widthFactor) {
  n_ = static_cast<std::int32_t>(std::trunc(static_cast<long double>(height_) / pitch_ * 1.75L));
}

long double LiteralHatch::LineHeight(std::int32_t u) const {
  // With height 10 and pitch 2, n_ is trunc(8.75) = 8: nine lines, the first at penY_ + 2 - 3.2.
  const long double a = n_ > 0 ? u + 1 : -(u + 1);
  const long double p = pitch_;
  return (p * a + penY_) - p * n_ / 5;
}

ExtendedPoint LiteralHatch::LineStart(std::int32_t u) const {
  const long double s = scale_;
  return {penX_ - s * widthFactor_ * 200, LineHeight(u)};
}

ExtendedPoint LiteralHatch::LineEnd(std::int32_t u) const {
  const long double s = scale_;
  return {penX_ + s * widthFactor_ * 200 * 2, LineHeight(u)};
}

void LiteralHatch::CollectContour(std::span<const DrawingPoint> contour) {
  const auto d = static_cast<std::int32_t>(contour.size());
  for (std::int32_t u = 0; u <= std::abs(n_); ++u) {
    const ExtendedPoint l = LineStart(u);
    const ExtendedPoint r = LineEnd(u);
    const double b = static_cast<double>(LineAngle(l, r) + std::numbers::pi_v<long double> / 2);
    const ExtendedPoint probeL = PolarPoint(l, b, 0.0001);
    const ExtendedPoint probeR = PolarPoint(r, b, 0.0001);
    bool haveFirst = false;
    ExtendedPoint first;
    Segment firstSegment;
    Segment previous;
    for (std::int32_t h = 0; h < d; ++h) {
      const DrawingPoint& gp = contour[h];
      const DrawingPoint& ep = h == d - 1 ? contour[0] : contour[h + 1];
      const ExtendedPoint g{gp.x, gp.y};
      const ExtendedPoint e{ep.x, ep.y};
      const double a = static_cast<double>(LineAngle(g, e));
      // Lengthened at both ends so that rounding does not lose a line through a vertex; both
      // neighbours may then report it, which the branches below settle.
      const Segment segment{PolarPoint(g, a, -0.00001), PolarPoint(e, a, 0.00001)};
      ExtendedPoint x;
      if (CrossPoint(l, r, segment.start, segment.end, true, x)) {
        bool record = true;
        if (h == 0) {
          record = true;
        } else if (h == d - 1 && haveFirst && Coincide(x, first)) {
          record = ProbeTest(probeL, probeR, segment, firstSegment);
        } else if (h >= 1 && !crossings_.empty() && Coincide(x, crossings_.back().pt)) {
          record = ProbeTest(probeL, probeR, segment, previous);
        }
        if (record) {
          crossings_.push_back({u, x});
          if (!haveFirst) {
            haveFirst = true;
            first = x;
            firstSegment = segment;
          }
        }
      }
      previous = segment;
    }
  }
}

std::vector<LiteralHatch::Piece> LiteralHatch::Pieces() const {
  std::vector<Piece> pieces;
  for (std::int32_t h = 0; h <= std::abs(n_); ++h) {
    const ExtendedPoint l = LineStart(h);
    std::vector<ExtendedPoint> lineCrossings;
    for (const Crossing& c : crossings_) {
      if (c.no == h) lineCrossings.push_back(c.pt);
    }
    std::stable_sort(lineCrossings.begin(), lineCrossings.end(), [&](const ExtendedPoint& p, const ExtendedPoint& q) {
      return PointDistance(l, p) < PointDistance(l, q);
    });
    const std::size_t n = lineCrossings.size();
    // With an odd count inside and outside cannot be told apart, so the line gives no pieces.
    if (n % 2 != 0) continue;
    for (std::size_t i = 0; i < n / 2; ++i) {
      const ExtendedPoint& a = lineCrossings[2 * i];
      const ExtendedPoint& b = lineCrossings[2 * i + 1];
      // Crossings at distances 3, 3, 5 and 9 pair as 3-3, a mere touch dropped here, and 5-9.
      if (PointDistance(a, b) > 0.001L) pieces.push_back({a, b});
    }
  }
  return pieces;
}

void LiteralHatch::Emit(LetteringSink& sink, std::string_view layer) const {
  std::vector<HatchPiece> pieces;
  for (const Piece& piece : Pieces()) pieces.push_back({{piece.a.x, piece.a.y}, {piece.b.x, piece.b.y}});
  if (!pieces.empty()) sink.HatchPieces(layer, pieces);
}

}  // namespace hollowtype::test
