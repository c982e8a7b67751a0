#pragma once

#include <string>
#include <vector>

#include "files/file_replacement.h"
#include "machine/cutting_sink.h"
#include "machine/gcode_header.h"
#include "machine/machine_profile.h"

namespace hollowtype {

// The lettering as a G-code program for a laser or a router, in millimetres
// (G21) and absolute coordinates (G90) in the XY plane (G17): the header
// comment, then every path in the cutting order (CuttingSink), reached by
// rapid travel (G0) with the tool off or up, cut by straight moves (G1) and
// arcs (G2 clockwise, G3 counter-clockwise, the centre as I/J from the arc's
// start), then the program's end (M2).
// - laser: the beam is switched on at each path's start (M4, or M3 for
//   constant power, with the profile's S) and off at its end (M5); no Z.
// - router: the spindle turns (M3) all along; travel at the safe Z; each path
//   is cut in passes down to the cut depth, plunging at the plunge feed
//   before each pass; a stroke is cut back the other way on the next pass.
// Streamed to `out` in large pieces as it is written. Throws
// MachineProfileError (at construction, before a byte is written) and
// InvalidCoordinateError.
class GcodeLetteringWriter final : public CuttingSink {
 public:
  GcodeLetteringWriter(ByteSink& out, const GcodeProfile& profile, const JobDescription& job,
                       const MachineLayout& layout = {});

 private:
  void WritePaths(const std::vector<CutPath>& ordered) override;
  void WriteLaserPath(const CutPath& path);
  void WriteRouterPath(const CutPath& path, const std::vector<double>& depths);
  // The pieces of one pass along the path, from its first vertex.
  void WritePieces(const CutPath& path, double feed);
  void WritePiece(const ArcVertex& from, const DrawingPoint& to, double feed);
  void WriteTravel(const DrawingPoint& to);
  void Line(std::string_view text);
  void Flush(bool always);

  ByteSink& out_;
  GcodeProfile profile_;
  JobDescription job_;
  std::string pending_;
  bool feedPending_ = true;
};

}  // namespace hollowtype
