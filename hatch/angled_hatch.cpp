#include "hatch/angled_hatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "lettering/bulge_arc.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kShortestPiece = 0.001L;
// Lines handled at once: bounds the crossings held in memory.
constexpr std::int64_t kBandLines = 4096;
// More lines than this across the lettering can only come from a typing error.
constexpr long double kMostLines = 5e7L;

// A point in the frame of the lines: u along them, v across (the line's offset).
struct LinePoint {
  long double u = 0;
  long double v = 0;
};

// A piece of a contour along which v only rises or only falls: a straight
// segment, or a part of an arc on one side of its centre. It crosses the lines
// k with v_k in [its lowest v, its highest v): the half-open range makes a
// vertex count once where the outline passes through a line and twice or not
// at all where it turns back there.
struct MonotonePiece {
  std::int64_t firstLine = 0;
  std::int64_t lastLine = -1;
  LinePoint from, to;
  bool arc = false;
  LinePoint center;  // of an arc
  long double radius = 0;
  int side = 0;  // +1: the arc lies where u > the centre's u
};

struct Crossing {
  std::int64_t line;
  long double u;
  bool operator<(const Crossing& other) const { return line != other.line ? line < other.line : u < other.u; }
};

class Frame {
 public:
  explicit Frame(const HatchLines& lines) : lines_(lines) {}

  LinePoint ToLines(const DrawingPoint& p) const {
    return {p.x * lines_.cos + p.y * lines_.sin, p.y * lines_.cos - p.x * lines_.sin};
  }
  DrawingPoint ToDrawing(const LinePoint& p) const {
    return {p.u * lines_.cos - p.v * lines_.sin, p.u * lines_.sin + p.v * lines_.cos};
  }
  long double LineV(std::int64_t k) const { return lines_.offset + static_cast<long double>(k) * lines_.spacing; }

  // The lines with v in [low, high).
  void LinesWithin(long double low, long double high, MonotonePiece& piece) const {
    std::int64_t first = static_cast<std::int64_t>(std::ceil((low - lines_.offset) / lines_.spacing));
    while (LineV(first) < low) ++first;
    while (LineV(first - 1) >= low) --first;
    std::int64_t last = static_cast<std::int64_t>(std::floor((high - lines_.offset) / lines_.spacing));
    while (LineV(last) >= high) --last;
    while (LineV(last + 1) < high) ++last;
    piece.firstLine = first;
    piece.lastLine = last;
  }

  // The direction of the lines, as an angle.
  long double Angle() const { return std::atan2(lines_.sin, lines_.cos); }

 private:
  HatchLines lines_;
};

class PieceCollector {
 public:
  explicit PieceCollector(const Frame& frame) : frame_(frame) {}

  void AddContour(const std::vector<ArcVertex>& contour) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      const ArcVertex& from = contour[i];
      const DrawingPoint& to = contour[i + 1 < contour.size() ? i + 1 : 0].at;
      if (from.bulge == 0) {
        AddSegment(frame_.ToLines(from.at), frame_.ToLines(to));
      } else {
        AddArc(from, to);
      }
    }
  }

  std::vector<MonotonePiece>& Pieces() { return pieces_; }

 private:
  void Add(MonotonePiece piece) {
    if (piece.from.v == piece.to.v) return;
    frame_.LinesWithin(std::min(piece.from.v, piece.to.v), std::max(piece.from.v, piece.to.v), piece);
    if (piece.firstLine <= piece.lastLine) pieces_.push_back(piece);
  }

  void AddSegment(const LinePoint& from, const LinePoint& to) {
    MonotonePiece piece;
    piece.from = from;
    piece.to = to;
    Add(piece);
  }

  // The arc is cut where it reaches its highest or lowest v (angles a + pi/2
  // + m pi from the centre, a the lines' direction); each part keeps to one
  // side of the centre.
  void AddArc(const ArcVertex& from, const DrawingPoint& to) {
    if (from.at.x == to.x && from.at.y == to.y) return;
    const BulgeArc arc = ArcOfBulge(from.at, to, from.bulge);
    const LinePoint center = frame_.ToLines(arc.center);
    const long double base = frame_.Angle() + kPi / 2;
    std::vector<long double> cuts{0};
    const long double low = std::min(0.0L, arc.sweep), high = std::max(0.0L, arc.sweep);
    for (long double m = std::ceil((arc.startAngle + low - base) / kPi); base + m * kPi - arc.startAngle < high; ++m) {
      const long double t = (base + m * kPi - arc.startAngle) / arc.sweep;
      if (t > 0 && t < 1) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(1);
    LinePoint start = frame_.ToLines(from.at);
    for (std::size_t i = 1; i < cuts.size(); ++i) {
      const long double middle = arc.startAngle + arc.sweep * (cuts[i - 1] + cuts[i]) / 2 - frame_.Angle();
      LinePoint end = frame_.ToLines(to);
      if (i + 1 < cuts.size()) {
        const long double atCut = arc.startAngle + arc.sweep * cuts[i] - frame_.Angle();
        end = {center.u, std::sin(atCut) > 0 ? center.v + arc.radius : center.v - arc.radius};
      }
      MonotonePiece piece;
      piece.from = start;
      piece.to = end;
      piece.arc = true;
      piece.center = center;
      piece.radius = arc.radius;
      piece.side = std::cos(middle) >= 0 ? 1 : -1;
      Add(piece);
      start = end;
    }
  }

  const Frame& frame_;
  std::vector<MonotonePiece> pieces_;
};

long double CrossingU(const MonotonePiece& piece, long double v) {
  if (!piece.arc) return piece.from.u + (v - piece.from.v) * (piece.to.u - piece.from.u) / (piece.to.v - piece.from.v);
  const long double dv = v - piece.center.v;
  return piece.center.u + piece.side * std::sqrt(std::max(0.0L, piece.radius * piece.radius - dv * dv));
}

// Joins the crossings of each line, ordered along it, in pairs.
void JoinCrossings(std::span<const Crossing> crossings, const Frame& frame, std::vector<HatchPiece>& out) {
  for (std::size_t first = 0; first < crossings.size();) {
    std::size_t end = first;
    while (end < crossings.size() && crossings[end].line == crossings[first].line) ++end;
    if ((end - first) % 2 == 0) {
      const long double v = frame.LineV(crossings[first].line);
      for (std::size_t i = first; i < end; i += 2) {
        if (crossings[i + 1].u - crossings[i].u <= kShortestPiece) continue;
        out.push_back({frame.ToDrawing({crossings[i].u, v}), frame.ToDrawing({crossings[i + 1].u, v})});
      }
    }
    first = end;
  }
}

void CheckLineCount(std::span<const MonotonePiece> pieces) {
  if (pieces.empty()) return;
  std::int64_t low = pieces.front().firstLine, high = pieces.front().lastLine;
  for (const MonotonePiece& p : pieces) low = std::min(low, p.firstLine), high = std::max(high, p.lastLine);
  if (static_cast<long double>(high) - static_cast<long double>(low) > kMostLines) {
    throw HatchParameterError(Tr("ハッチング線が多すぎます。ピッチを大きくしてください。"));
  }
}

}  // namespace

HatchLines HatchLinesAt(const HatchInput& input, double angleDegrees) {
  const std::int32_t count = HatchCount(input);
  HatchLines lines;
  long double turn = std::fmod(static_cast<long double>(angleDegrees), 360.0L);
  if (turn < 0) turn += 360;
  if (turn == 0 || turn == 90 || turn == 180 || turn == 270) {
    const int quarter = static_cast<int>(turn / 90);
    lines.cos = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
    lines.sin = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
  } else {
    const long double radians = turn * kPi / 180;
    lines.cos = std::cos(radians);
    lines.sin = std::sin(radians);
  }
  lines.spacing = std::fabs(static_cast<long double>(input.pitch));
  lines.offset = -(static_cast<long double>(input.pitch) * count) / 5;
  return lines;
}

void FillEvenOdd(std::span<const std::vector<ArcVertex>> contours, const HatchLines& lines,
                 const HatchPiecesSink& sink) {
  const Frame frame(lines);
  PieceCollector collector(frame);
  for (const std::vector<ArcVertex>& contour : contours) collector.AddContour(contour);
  std::vector<MonotonePiece>& pieces = collector.Pieces();
  CheckLineCount(pieces);
  std::sort(pieces.begin(), pieces.end(),
            [](const MonotonePiece& a, const MonotonePiece& b) { return a.firstLine < b.firstLine; });
  std::vector<MonotonePiece*> active;
  std::vector<Crossing> crossings;
  std::vector<HatchPiece> out;
  std::size_t next = 0;
  while (next < pieces.size() || !active.empty()) {
    if (active.empty()) active.push_back(&pieces[next++]);
    const std::int64_t bandFirst =
        std::min_element(active.begin(), active.end(), [](auto* a, auto* b) { return a->firstLine < b->firstLine; })[0]
            ->firstLine;
    const std::int64_t bandLast = bandFirst + kBandLines - 1;
    while (next < pieces.size() && pieces[next].firstLine <= bandLast) active.push_back(&pieces[next++]);
    crossings.clear();
    for (const MonotonePiece* piece : active) {
      const std::int64_t last = std::min(piece->lastLine, bandLast);
      for (std::int64_t k = std::max(piece->firstLine, bandFirst); k <= last; ++k) {
        crossings.push_back({k, CrossingU(*piece, frame.LineV(k))});
      }
    }
    std::sort(crossings.begin(), crossings.end());
    out.clear();
    JoinCrossings(crossings, frame, out);
    if (!out.empty()) sink(out);
    std::erase_if(active, [&](const MonotonePiece* piece) { return piece->lastLine <= bandLast; });
    for (MonotonePiece* piece : active) piece->firstLine = bandLast + 1;
  }
}

}  // namespace hollowtype
