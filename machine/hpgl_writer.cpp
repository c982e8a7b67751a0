/*
 * Turns ordered cut paths into HPGL text: coordinates are scaled to whole plotter units, and
 * curved pieces go through ChordsOfArc first. Finished instructions gather in pending_, which goes
 * to out_ once it reaches kChunk and a last time at the end of WritePaths. A coordinate out of
 * range throws midway, when out_ may already hold earlier pieces.
 */
#include "machine/hpgl_writer.h"

#include <charconv>
#include <cmath>

#include "lettering/six_decimals.h"
#include "machine/arc_chords.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// Millimetres in six decimals, for a message. Throws InvalidCoordinateError
// for a coordinate that is no number, as every writer does.
std::string Millimetres(long double value) {
  std::string text;
  AppendSixDecimals(text, value);
  return text;
}

// Scales and rounds to the nearest unit: 1.27 mm is 50.8 units and becomes 51. The negated
// comparison also catches a NaN, for which Millimetres throws InvalidCoordinateError before the
// range message is built.
long long ToUnits(long double millimetres) {
  const long double units = std::round(millimetres * kPlotterUnitsPerMillimetre);
  if (!(std::fabs(units) <= kMaxPlotterUnits)) {
    const std::string where = Millimetres(millimetres);
    throw PlotterRangeError(Format(Tr("座標 {1} mm は HPGL で書ける範囲（±{2} mm）を超えます。文字高さを小さくするか、"
                                      "原点を文字の左下に置いてください。"),
                                   {where, Millimetres(kMaxPlotterUnits / kPlotterUnitsPerMillimetre)}));
  }
  return static_cast<long long>(units);
}

void AppendInteger(std::string& text, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

HpglLetteringWriter::HpglLetteringWriter(ByteSink& out, const HpglSettings& settings, const MachineLayout& layout)
    : CuttingSink(layout), out_(out), settings_(settings) {
  CheckSettings(settings_);
}

void HpglLetteringWriter::Instruction(std::string_view text) {
  pending_ += text;
  pending_ += ";\n";
  if (pending_.size() < kChunk) return;
  out_.Write(pending_);
  pending_.clear();
}

void HpglLetteringWriter::DrawTo(const DrawingPoint& p, std::string& instruction, Units& last) {
  const Units at{ToUnits(p.x), ToUnits(p.y)};
  if (at == last) return;
  // The instruction starts as the two letters "PD", so a longer text already holds a point and
  // needs a separating comma.
  instruction += instruction.size() > 2 ? "," : "";
  AppendInteger(instruction, at.x);
  instruction += ',';
  AppendInteger(instruction, at.y);
  last = at;
}

// Needs at least one vertex, since the first is read unconditionally.
void HpglLetteringWriter::WritePath(const CutPath& path) {
  const std::vector<ArcVertex>& v = path.vertices;
  Units last{ToUnits(v.front().at.x), ToUnits(v.front().at.y)};
  std::string up = "PU";
  AppendInteger(up, last.x);
  up += ',';
  AppendInteger(up, last.y);
  Instruction(up);
  std::string down = "PD";
  // A closed path has one more piece, from its last vertex back to its first; the modulo below
  // supplies that end.
  const std::size_t pieces = path.closed ? v.size() : v.size() - 1;
  for (std::size_t i = 0; i < pieces; ++i) {
    const DrawingPoint& to = v[(i + 1) % v.size()].at;
    for (const DrawingPoint& p : ChordsOfArc(v[i].at, to, v[i].bulge, settings_.arcTolerance)) DrawTo(p, down, last);
  }
  // When every point rounds onto the start, only the bare "PD" is left and nothing is written for
  // it.
  if (down.size() > 2) Instruction(down);
}

void HpglLetteringWriter::WritePaths(const std::vector<CutPath>& ordered) {
  Instruction("IN");
  Instruction("SP1");
  for (const CutPath& path : ordered) WritePath(path);
  Instruction("PU");
  Instruction("SP0");
  out_.Write(pending_);
  pending_.clear();
}

}  // namespace hollowtype
