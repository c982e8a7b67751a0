/*
 * Checks the values of machine profiles and derives the router's pass depths from them. PassDepths
 * relies on CheckProfile having run: a positive step-down keeps the division defined, and the pass
 * limit bounds the list.
 */
#include "machine/machine_profile.h"

#include <cmath>
#include <string>

#include "text/messages.h"

namespace hollowtype {
namespace {

void CheckPositive(double value, const char* name) {
  // A NaN or an infinity fails isfinite, so it is refused along with zero and negative numbers.
  if (std::isfinite(value) && value > 0) return;
  throw MachineProfileError(Format(Tr("{1}には 0 より大きい数を指定してください。"), {Tr(name)}));
}

// The passes the depth takes: the last may be shallower than a whole step.
// A depth within a millionth of a whole number of steps takes that number.
std::size_t PassCount(const RouterSettings& router) {
  const double steps = router.cutDepth / router.stepDown;
  const double whole = std::round(steps);
  // With a step of 1, a depth of 3.0000001 takes 3 passes, not 4, while 2.5 takes 3. A depth of
  // 0.2 rounds to 0 steps, fails the closeness test and is raised to 1 by ceil.
  return static_cast<std::size_t>(std::fabs(steps - whole) <= 1e-6 * whole ? whole : std::ceil(steps));
}

}  // namespace

std::optional<MachineKind> MachineKindNamed(std::string_view name) {
  if (name == "laser") return MachineKind::kLaser;
  if (name == "router") return MachineKind::kRouter;
  return std::nullopt;
}

void CheckProfile(const GcodeProfile& profile) {
  CheckPositive(profile.arcTolerance, TrMark("円弧の許容誤差 (mm)"));
  if (profile.kind == MachineKind::kLaser) {
    CheckPositive(profile.laser.feed, TrMark("レーザーの送り速度 (mm/分)"));
    CheckPositive(profile.laser.power, TrMark("レーザーの出力 (S)"));
    // The router's values are not looked at for a laser, so a bad one there does not refuse the
    // profile.
    return;
  }
  const RouterSettings& router = profile.router;
  CheckPositive(router.feed, TrMark("ルーターの送り速度 (mm/分)"));
  CheckPositive(router.plungeFeed, TrMark("ルーターの突っ込み送り速度 (mm/分)"));
  CheckPositive(router.safeZ, TrMark("安全高さ (mm)"));
  CheckPositive(router.cutDepth, TrMark("切り込み深さ (mm)"));
  CheckPositive(router.stepDown, TrMark("一回の切り込み量 (mm)"));
  CheckPositive(router.spindleSpeed, TrMark("主軸の回転数 (rpm)"));
  if (router.cutDepth / router.stepDown > static_cast<double>(kMaxPasses)) {
    throw MachineProfileError(
        Format(Tr("切り込み深さまで {1} 回を超える切り込みが要ります。一回の切り込み量を大きくするか、"
                  "切り込み深さを小さくしてください。"),
               {std::to_string(kMaxPasses)}));
  }
}

void CheckSettings(const HpglSettings& settings) {
  CheckPositive(settings.arcTolerance, TrMark("円弧の許容誤差 (mm)"));
}

std::vector<double> PassDepths(const RouterSettings& router) {
  const std::size_t passes = PassCount(router);
  std::vector<double> depths;
  for (std::size_t pass = 1; pass < passes; ++pass) depths.push_back(-router.stepDown * static_cast<double>(pass));
  // The last depth is the cut depth itself, not a multiple of the step, so it is exact: depth 2.5
  // with step 1 gives -1, -2, -2.5.
  depths.push_back(-router.cutDepth);
  return depths;
}

}  // namespace hollowtype
