/*
 * Turns the ordered paths into a G-code program for a laser or a router. WritePaths puts out the
 * header and the set-up codes, then each path: a travel with the beam off or the tool raised, the
 * cutting moves, and beam off or tool up again for the next travel. Lines gather in a buffer that
 * goes to the sink in chunks. The path writers set feedPending_ before the pieces, so that the
 * first cutting move carries the feed.
 */
#include "machine/gcode_writer.h"

#include <cmath>

#include "lettering/bulge_arc.h"
#include "lettering/six_decimals.h"
#include "machine/cut_path_geometry.h"

namespace hollowtype {
namespace {

// Bytes kept before they go to the sink.
constexpr std::size_t kChunk = 1 << 16;

// A number in six decimals (the file's resolution, locale-free), without the
// zeros that end it: "12.5", "-3", "0.000001".
void AppendNumber(std::string& line, long double value) {
  const std::size_t begin = line.size();
  // The six decimals come with a period, so the removal of zeros stops there at the latest:
  // 100.000000 becomes "100." and then "100", its own zeros kept.
  AppendSixDecimals(line, value);
  while (line.back() == '0') line.pop_back();
  if (line.back() == '.') line.pop_back();
  if (line.size() == begin) line += '0';
}

void AppendWord(std::string& line, char letter, long double value) {
  line += ' ';
  line += letter;
  AppendNumber(line, value);
}

void AppendXY(std::string& line, const DrawingPoint& p) {
  AppendWord(line, 'X', p.x);
  AppendWord(line, 'Y', p.y);
}

// How far the arc rises above its chord.
long double Rise(const DrawingPoint& from, const DrawingPoint& to, long double bulge) {
  // Half the chord times the bulge: a chord of 10 with a bulge of 0.1 rises 0.5.
  return std::hypot(to.x - from.x, to.y - from.y) / 2 * std::fabs(bulge);
}

}  // namespace

GcodeLetteringWriter::GcodeLetteringWriter(ByteSink& out, const GcodeProfile& profile, const JobDescription& job,
                                           const MachineLayout& layout)
    : CuttingSink(layout), out_(out), profile_(profile), job_(job) {
  CheckProfile(profile_);
}

void GcodeLetteringWriter::Line(std::string_view text) {
  pending_ += text;
  pending_ += '\n';
  Flush(false);
}

void GcodeLetteringWriter::Flush(bool always) {
  if (pending_.empty() || (!always && pending_.size() < kChunk)) return;
  out_.Write(pending_);
  pending_.clear();
}

void GcodeLetteringWriter::WriteTravel(const DrawingPoint& to) {
  std::string line = "G0";
  AppendXY(line, to);
  Line(line);
}

// A straight move, or an arc when it rises more than the tolerance above its
// chord; the feed goes with the first move after it changed.
void GcodeLetteringWriter::WritePiece(const ArcVertex& from, const DrawingPoint& to, double feed) {
  const bool arc = from.bulge != 0 && (from.at.x != to.x || from.at.y != to.y) &&
                   Rise(from.at, to, from.bulge) > profile_.arcTolerance;
  std::string line = !arc ? "G1" : from.bulge < 0 ? "G2" : "G3";
  AppendXY(line, to);
  if (arc) {
    const BulgeArc circle = ArcOfBulge(from.at, to, from.bulge);
    AppendWord(line, 'I', circle.center.x - from.at.x);
    AppendWord(line, 'J', circle.center.y - from.at.y);
  }
  if (feedPending_) {
    AppendWord(line, 'F', feed);
    feedPending_ = false;
  }
  Line(line);
}

void GcodeLetteringWriter::WritePieces(const CutPath& path, double feed) {
  const std::vector<ArcVertex>& v = path.vertices;
  // An open path needs a vertex here, or the unsigned count would wrap; OrderForCutting has
  // dropped the paths without one.
  const std::size_t pieces = path.closed ? v.size() : v.size() - 1;
  for (std::size_t i = 0; i < pieces; ++i) WritePiece(v[i], v[(i + 1) % v.size()].at, feed);
}

void GcodeLetteringWriter::WriteLaserPath(const CutPath& path) {
  WriteTravel(path.vertices.front().at);
  std::string on = profile_.laser.dynamicPower ? "M4" : "M3";
  AppendWord(on, 'S', profile_.laser.power);
  Line(on);
  feedPending_ = true;
  WritePieces(path, profile_.laser.feed);
  Line("M5");
}

void GcodeLetteringWriter::WriteRouterPath(const CutPath& path, const std::vector<double>& depths) {
  WriteTravel(path.vertices.front().at);
  // The tool stays down between passes: a contour ends where it began, and a stroke is turned
  // round in this copy.
  CutPath pass = path;
  for (std::size_t i = 0; i < depths.size(); ++i) {
    std::string plunge = "G1";
    AppendWord(plunge, 'Z', depths[i]);
    AppendWord(plunge, 'F', profile_.router.plungeFeed);
    Line(plunge);
    // The plunge leaves its own feed in force, so the first cutting move of each pass must state
    // the cutting feed again.
    feedPending_ = true;
    WritePieces(pass, profile_.router.feed);
    // A stroke ends at its other end: the next pass comes back along it.
    if (!pass.closed) pass.vertices = ReversedStroke(pass.vertices);
  }
  std::string up = "G0";
  AppendWord(up, 'Z', profile_.router.safeZ);
  Line(up);
}

void GcodeLetteringWriter::WritePaths(const std::vector<CutPath>& ordered) {
  pending_ += GcodeHeader(job_, profile_.kind);
  Line("G21");
  Line("G90");
  Line("G17");
  if (profile_.kind == MachineKind::kLaser) {
    // No path has ended with M5 yet, so the beam is put out before the first travel.
    Line("M5");
    for (const CutPath& path : ordered) WriteLaserPath(path);
  } else {
    std::string up = "G0";
    AppendWord(up, 'Z', profile_.router.safeZ);
    Line(up);
    std::string spindle = "M3";
    AppendWord(spindle, 'S', profile_.router.spindleSpeed);
    Line(spindle);
    const std::vector<double> depths = PassDepths(profile_.router);
    for (const CutPath& path : ordered) WriteRouterPath(path, depths);
    Line("M5");
  }
  Line("M2");
  // Sends what is left below kChunk; a job shorter than that goes out only here.
  Flush(true);
}

}  // namespace hollowtype
