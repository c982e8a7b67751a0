#include "hatch/hatch_family.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "text/messages.h"

namespace hollowtype {
namespace {

// Why at most 20000 hatch lines per glyph: a glyph gets its lines across 1.75
// times the text height, so N = 20000 is a pitch of 1/11400 of the height. A
// 1 m sign letter hatched at 0.1 mm -- finer than the thinnest technical pen
// draws -- needs N = 17500; the window's default is N = 175. The work and the
// output grow with N: a line of 255 kanji in a Mincho face writes about 37 KB
// of LINEs per unit of N, so at the bound some 0.75 GB and ten to twenty
// seconds, while ten times the bound would exhaust memory. Anything beyond it
// can only be a typing error. The bound also keeps N, and every line number,
// well inside 32 bits.
//
// The bound is not needed for exactness: crossings are recorded in the same
// order however close the hatch lines are (hatch_crossings.cpp), so a tiny
// pitch on a tiny text height is hatched as faithfully as any other.
constexpr long double kHatchSpread = 1.75L;
constexpr long double kHalfPi = std::numbers::pi_v<long double> / 2;
constexpr double kProbeDistance = 0.0001;

std::string FormatCount(long double n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0Lf", std::fabs(n));
  return text;
}

// The first line in [0, count) for which `after` holds, given that it holds
// for every line from some point on. `guess` is where the answer is expected;
// when the two lines around it confirm that, the search ends there, otherwise
// it falls back to bisecting the whole family.
template <typename Predicate>
std::int32_t FirstLine(std::int32_t count, long double guess, Predicate after) {
  std::int32_t low = 0;
  std::int32_t high = count;
  if (!std::isnan(guess)) {
    const std::int32_t g = guess <= 0 ? 0 : guess >= count - 1 ? count - 1 : static_cast<std::int32_t>(guess);
    if (!after(g) && (g + 1 == count || after(g + 1))) return g + 1;
    if (after(g) && (g == 0 || !after(g - 1))) return g;
  }
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (after(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// The line number at which the height would be `y`, as a real; only a guess.
long double LineAt(const HatchFamily& family, long double y) {
  const long double step = family.count > 0 ? family.pitch : -family.pitch;
  return (y - family.penY + family.baseOffset) / step - 1;
}

}  // namespace

std::int32_t HatchCount(const HatchInput& input) {
  if (!std::isfinite(input.height) || !std::isfinite(input.pitch)) {
    throw HatchParameterError(
        Tr("文字高さまたはハッチングのピッチが正しい数値ではありません。数値を確認してください。"));
  }
  if (input.pitch == 0) {
    throw HatchParameterError(Tr("ハッチングのピッチに 0 は指定できません。0 以外のピッチを入力してください。"));
  }
  const long double n = static_cast<long double>(input.height) / input.pitch * kHatchSpread;
  if (!(std::fabs(n) < static_cast<long double>(kMaxHatchCount) + 1)) {
    throw HatchParameterError(Format(Tr("ハッチング線が多すぎます（1 文字あたり {1} 本）。1 文字あたり {2} "
                                        "本以下になるよう、ピッチを大きくするか文字高さを小さくしてください。"),
                                     {FormatCount(n), std::to_string(kMaxHatchCount)}));
  }
  return static_cast<std::int32_t>(n);  // truncates toward zero
}

HatchFamily MakeHatchFamily(const HatchInput& input, double penX, double penY, double scale, double widthFactor) {
  HatchFamily family;
  family.count = HatchCount(input);
  family.pitch = input.pitch;
  family.penY = penY;
  family.baseOffset = family.pitch * family.count / 5;
  const long double reach = static_cast<long double>(scale) * widthFactor * 200;
  family.startX = penX - reach;
  family.endX = penX + reach * 2;
  const long double direction = LineAngle(HatchLineStart(family, 0), HatchLineEnd(family, 0));
  family.probeAngle = static_cast<double>(direction + kHalfPi);
  family.ascending = HatchLineHeight(family, family.LineCount() - 1) >= HatchLineHeight(family, 0);
  return family;
}

long double HatchLineHeight(const HatchFamily& family, std::int32_t line) {
  const long double step = family.count > 0 ? line + 1 : -(line + 1);
  return (family.pitch * step + family.penY) - family.baseOffset;
}

ExtendedPoint HatchLineStart(const HatchFamily& family, std::int32_t line) {
  return {family.startX, HatchLineHeight(family, line)};
}

ExtendedPoint HatchLineEnd(const HatchFamily& family, std::int32_t line) {
  return {family.endX, HatchLineHeight(family, line)};
}

ProbeLine HatchProbeLine(const HatchFamily& family, std::int32_t line) {
  return {PolarPoint(HatchLineStart(family, line), family.probeAngle, kProbeDistance),
          PolarPoint(HatchLineEnd(family, line), family.probeAngle, kProbeDistance)};
}

// The heights are monotonic in the line number (each is P * A_u rounded, then
// shifted by the same amounts, and rounding never reverses an order), so the
// lines within a band of heights form one run found by two binary searches.
HatchLineRange HatchLinesWithin(const HatchFamily& family, long double low, long double high) {
  const std::int32_t count = family.LineCount();
  auto height = [&](std::int32_t line) { return HatchLineHeight(family, line); };
  const long double atLow = LineAt(family, low);
  const long double atHigh = LineAt(family, high);
  HatchLineRange range;
  if (family.ascending) {
    range.first = FirstLine(count, atLow, [&](std::int32_t u) { return height(u) >= low; });
    range.last = FirstLine(count, atHigh, [&](std::int32_t u) { return height(u) > high; });
  } else {
    range.first = FirstLine(count, atHigh, [&](std::int32_t u) { return height(u) <= high; });
    range.last = FirstLine(count, atLow, [&](std::int32_t u) { return height(u) < low; });
  }
  if (range.last < range.first) range.last = range.first;
  return range;
}

}  // namespace hollowtype
