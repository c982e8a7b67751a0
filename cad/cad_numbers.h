#pragma once

#include <string>

namespace hollowtype {

// Numbers as the CAD automation writes them: always with a period as the
// decimal separator, never with thousands separators, whatever the locale.
// Both round the exact value of the number to the nearest, a value halfway
// between rounded away from zero.

// The general number format of the commands sent to the CAD program: 15
// significant digits, no trailing zeros and no needless decimal point; fixed
// notation when at most 15 digits stand before the decimal point and the
// magnitude is at least 0.0001 (or the value is zero), else scientific
// notation as 5E-5 or 1.5E15. 12.5, -3 and 90 are written "12.5", "-3", "90".
// Not-a-number and the infinities are written "NAN", "INF" and "-INF".
std::string GeneralNumberText(long double value);

// Fixed notation with `decimals` digits after the decimal point, as printf's
// "%.1f" and "%.2f" (a minus sign for a negative value): 2.46 with one
// decimal is "2.5", -0.8 with two is "-0.80".
std::string FixedNumberText(long double value, int decimals);

}  // namespace hollowtype
