#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_replacement.h"
#include "lettering/drawing_point.h"
#include "machine/cutting_sink.h"
#include "machine/machine_profile.h"
#include "text/program_error.h"

namespace hollowtype {

// A point of the lettering lies beyond the coordinates a plotter takes. The
// message names it and what to change, in Japanese.
class PlotterRangeError : public ProgramError {
 public:
  explicit PlotterRangeError(const std::string& message) : ProgramError(ErrorKind::kUnsupported, message) {}
};

// Plotter units: 0.025 mm each.
inline constexpr long double kPlotterUnitsPerMillimetre = 40;

// The largest coordinate HP-GL/2 takes either way, in plotter units.
inline constexpr long double kMaxPlotterUnits = 1073741823;  // 2^30 - 1

// The lettering as HPGL for vinyl cutters and pen plotters: IN; SP1;, then
// every path in the cutting order (CuttingSink), reached with the pen up (PU)
// and drawn with it down (PD) through integer plotter units (one drawing unit
// is a millimetre), arcs as chords; the pen put back at the end (PU; SP0;).
// A point rounded onto the one before it is not repeated. Streamed to `out`
// in large pieces. Throws MachineProfileError (at construction),
// PlotterRangeError and InvalidCoordinateError.
class HpglLetteringWriter final : public CuttingSink {
 public:
  HpglLetteringWriter(ByteSink& out, const HpglSettings& settings, const MachineLayout& layout = {});

 private:
  struct Units {
    long long x = 0;
    long long y = 0;
    bool operator==(const Units&) const = default;
  };

  void WritePaths(const std::vector<CutPath>& ordered) override;
  void WritePath(const CutPath& path);
  // Adds the point to the pen-down instruction unless it rounds onto the last.
  void DrawTo(const DrawingPoint& p, std::string& instruction, Units& last);
  void Instruction(std::string_view text);

  ByteSink& out_;
  HpglSettings settings_;
  std::string pending_;
};

}  // namespace hollowtype
