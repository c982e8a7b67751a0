#include "hatch/hatch_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "hatch/extended_segment.h"

namespace hollowtype {

// The crossings of a contour with the hatch lines.
//
// The rule is stated hatch line by hatch line: for every line, every segment
// of the contour is tested, and whether a crossing at a vertex is recorded
// depends on what was recorded just before it. Testing every line against
// every segment costs lines x segments, so the crossings are found the other
// way round -- each segment is extended at most once, and meets only the lines
// within its height range -- and then put back into the order line by line, segment
// by segment, before the vertex rule runs over them with exactly the state it
// has in that order. Pairs (line, segment) without a crossing change no state,
// so skipping them changes nothing. Since the vertex rule sees the real
// previous crossing (of this line, of an earlier line, or of an earlier
// contour) the result does not depend on how close the hatch lines are.

namespace {

constexpr long double kCoincidence = 0.00001L;

// A crossing found on `line` by `segment`. Its y is the line's height, exactly
// (CrossPoint computes it as y + t * 0), and its z is 0.
struct FoundCrossing {
  std::int32_t line;
  std::int32_t segment;
  long double x;
};

// The working lists of one contour, kept from contour to contour (and glyph
// to glyph) so that their memory is allocated once, not for every contour.
struct Scratch {
  std::vector<FoundCrossing> found;
  std::vector<FoundCrossing> ordered;
  std::vector<std::size_t> starts;
};

// A hatch line can only cross an extended segment at a height within the
// segment's height range: the position along the segment that CrossPoint
// accepts is (y_u - start.y) / (end.y - start.y) up to a few roundings of the
// 64-bit significand. The margin, far larger than those roundings, only adds
// lines that CrossPoint then turns down.
HatchLineRange LinesNear(const HatchFamily& family, const ExtendedSegment& segment) {
  const long double low = std::min(segment.start.y, segment.end.y);
  const long double high = std::max(segment.start.y, segment.end.y);
  const long double margin = 1e-9L * (1 + std::fabs(low) + std::fabs(high));
  return HatchLinesWithin(family, low - margin, high + margin);
}

// The extension moves the ends of a segment by at most 0.00001 in y, so a
// segment with no hatch line within a little more than that of its height
// range cannot be crossed, and is not extended for nothing.
bool MayBeCrossed(const HatchFamily& family, const ContourSegments& segments, std::size_t h) {
  const long double low = std::min(segments.From(h).y, segments.To(h).y);
  const long double high = std::max(segments.From(h).y, segments.To(h).y);
  const long double pad = 0.00002L + 1e-9L * (1 + std::fabs(low) + std::fabs(high));
  const HatchLineRange lines = HatchLinesWithin(family, low - pad, high + pad);
  return lines.first < lines.last;
}

// Segment by segment, and within a segment line by line.
void FindCrossings(ContourSegments& segments, const HatchFamily& family, std::vector<FoundCrossing>& found) {
  found.clear();
  for (std::size_t h = 0; h < segments.Count(); ++h) {
    if (!MayBeCrossed(family, segments, h)) continue;
    const ExtendedSegment& segment = segments.Extended(h);
    const HatchLineRange lines = LinesNear(family, segment);
    for (std::int32_t u = lines.first; u < lines.last; ++u) {
      ExtendedPoint x;
      if (CrossPoint(HatchLineStart(family, u), HatchLineEnd(family, u), segment.start, segment.end, true, x)) {
        found.push_back({u, static_cast<std::int32_t>(h), x.x});
      }
    }
  }
}

// A stable counting sort by line turns segment-major order into line-major
// order, segments ascending within a line. A closed contour is crossed at
// least twice by every line inside its height range, so the lines spanned are
// about half the crossings found, not the whole family.
void PutInLineOrder(Scratch& scratch) {
  const std::vector<FoundCrossing>& found = scratch.found;
  scratch.ordered.resize(found.size());
  if (found.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      found.begin(), found.end(), [](const FoundCrossing& a, const FoundCrossing& b) { return a.line < b.line; });
  const std::int32_t first = lowest->line;
  std::vector<std::size_t>& starts = scratch.starts;
  starts.assign(static_cast<std::size_t>(highest->line - first) + 2, 0);
  for (const FoundCrossing& c : found) ++starts[static_cast<std::size_t>(c.line - first) + 1];
  for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  for (const FoundCrossing& c : found) scratch.ordered[starts[static_cast<std::size_t>(c.line - first)]++] = c;
}

bool Coincide(const ExtendedPoint& a, const ExtendedPoint& b) {
  return std::fabs(a.x - b.x) < kCoincidence && std::fabs(a.y - b.y) < kCoincidence;
}

// True when the probe line crosses both segments or neither: the outline
// touches the hatch line at their common vertex instead of passing through.
bool ProbeAgrees(const ProbeLine& probe, const ExtendedSegment& a, const ExtendedSegment& b) {
  ExtendedPoint unused;
  const bool crossesA = CrossPoint(probe.start, probe.end, a.start, a.end, true, unused);
  const bool crossesB = CrossPoint(probe.start, probe.end, b.start, b.end, true, unused);
  return crossesA == crossesB;
}

// The first crossing this contour recorded on the current line.
struct FirstOnLine {
  bool present = false;
  ExtendedPoint point;
  std::int32_t segment = 0;
};

bool Records(std::int32_t line, std::int32_t segment, const ExtendedPoint& point, ContourSegments& segments,
             const FirstOnLine& first, const HatchFamily& family, const HatchCrossings& crossings) {
  const auto last = static_cast<std::int32_t>(segments.Count()) - 1;
  if (segment == 0) return true;
  if (segment == last && first.present && Coincide(point, first.point)) {
    return ProbeAgrees(HatchProbeLine(family, line), segments.Extended(segment), segments.Extended(first.segment));
  }
  if (!crossings.Empty() && Coincide(point, crossings.Recorded().back().point)) {
    return ProbeAgrees(HatchProbeLine(family, line), segments.Extended(segment), segments.Extended(segment - 1));
  }
  return true;
}

void ApplyVertexRule(std::span<const FoundCrossing> ordered, ContourSegments& segments, const HatchFamily& family,
                     HatchCrossings& crossings) {
  FirstOnLine first;
  std::int32_t line = -1;
  for (const FoundCrossing& c : ordered) {
    if (c.line != line) {
      line = c.line;
      first = {};
    }
    const ExtendedPoint point{c.x, HatchLineHeight(family, c.line)};
    if (!Records(c.line, c.segment, point, segments, first, family, crossings)) continue;
    crossings.Record(c.line, point);
    if (!first.present) first = {true, point, c.segment};
  }
}

}  // namespace

void CollectHatchCrossings(std::span<const DrawingPoint> contour, const HatchFamily& family,
                           HatchCrossings& crossings) {
  if (contour.empty()) return;
  thread_local Scratch scratch;
  ContourSegments segments(contour);
  FindCrossings(segments, family, scratch.found);
  PutInLineOrder(scratch);
  ApplyVertexRule(scratch.ordered, segments, family, crossings);
}

}  // namespace hollowtype
