#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "text/program_error.h"

namespace hollowtype {

// A machine profile's value cannot be used (a feed of 0, a depth that is no
// number, more passes than a job should take). The message names the value,
// in Japanese.
class MachineProfileError : public ProgramError {
 public:
  explicit MachineProfileError(const std::string& message) : ProgramError(ErrorKind::kBadValue, message) {}
};

enum class MachineKind {
  kLaser,   // cuts while the beam is on (M3/M4 with S power, M5 off), no Z
  kRouter,  // a spindle that travels at a safe height and cuts in passes
};

// The names a profile is asked for by ("laser", "router").
std::optional<MachineKind> MachineKindNamed(std::string_view name);

// Millimetres and millimetres per minute, as the G-code says (G21).
struct LaserSettings {
  double feed = 1000;        // while cutting
  double power = 1000;       // S; GRBL's laser mode takes 0 to 1000 unless set otherwise
  bool dynamicPower = true;  // M4: power follows the speed, so corners do not burn; M3 constant
};

struct RouterSettings {
  double feed = 800;            // along the paths
  double plungeFeed = 200;      // down into the material
  double safeZ = 5;             // above the material's top (Z 0) for travel
  double cutDepth = 2;          // below the top, reached in passes
  double stepDown = 1;          // how much deeper each pass goes
  double spindleSpeed = 18000;  // S, revolutions per minute
};

struct GcodeProfile {
  MachineKind kind = MachineKind::kLaser;
  LaserSettings laser;
  RouterSettings router;
  // An arc that rises no more than this above its chord is cut as a straight
  // line; controllers reject arcs of nearly infinite radius.
  double arcTolerance = 0.01;
};

// A plotter's or vinyl cutter's values (HPGL).
struct HpglSettings {
  // Arcs are drawn as chords that stay within this many millimetres of them
  // (before the points are rounded to whole plotter units).
  double arcTolerance = 0.01;
};

// The passes of a router above the limit refuse the profile: a step-down far
// too small for the depth is almost surely a mistake.
inline constexpr std::size_t kMaxPasses = 1000;

// Throws MachineProfileError for a value of the profile's kind that is not a
// positive finite number, and for more passes than kMaxPasses.
void CheckProfile(const GcodeProfile& profile);

// Throws MachineProfileError for a tolerance that is not a positive finite
// number.
void CheckSettings(const HpglSettings& settings);

// The depths (negative Z) of the router's passes: a step-down deeper each,
// the last at the cut depth. For a checked profile.
std::vector<double> PassDepths(const RouterSettings& router);

}  // namespace hollowtype
