#pragma once

#include <optional>
#include <string>

#include "typesetting/typesetting_options.h"

namespace hollowtype {

// The typesetting options every lettering command takes, their values still
// as the bytes given.
struct TypesettingArguments {
  bool kerning = false;                            // --kerning
  std::optional<std::string> letterSpacing;        // --letter-spacing D
  std::optional<std::string> lineSpacing;          // --line-spacing F
  LineAlignment alignment = LineAlignment::kLeft;  // --align left|center|right
  bool vertical = false;                           // --vertical
  std::optional<std::string> heightOf;             // --height-of em|CHAR
};

}  // namespace hollowtype
