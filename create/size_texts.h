#pragma once

#include <string>

#include "create/create_request.h"
#include "create/create_rules.h"

namespace hollowtype {

// The size of the lettering as typed (UTF-8, exactly as given): the window's
// boxes 文字高さ, 横幅係数 and 傾斜角度, the command line's --height,
// --width-factor and --oblique. Defaults are those of a first start.
struct SizeTexts {
  std::string height = "200.0";
  std::string widthFactor = "1.0";
  std::string oblique = "0.0";
};

// Reads the texts into the request's height, width factor and oblique angle.
// An empty text takes the default when `rules` give empty boxes their
// defaults; otherwise, and for any text that is not a number, throws
// InvalidNumberError naming the box.
void ReadSizeTexts(const SizeTexts& size, const CreateRules& rules, CreateRequest& request);

// Hatching needs the height typed: throws InvalidNumberError when
// `hatching` and the height's text is empty. Checked before the hatch's own
// values, so that the empty height is named first.
void RequireHeightForHatching(const SizeTexts& size, bool hatching);

// Hatching needs the height typed (`size`), and together with the pitch it
// must give a sensible set of lines. Throws InvalidNumberError and
// HatchParameterError.
void CheckHatchAtHeight(const SizeTexts& size, const CreateRequest& request);

}  // namespace hollowtype
