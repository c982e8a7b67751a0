#pragma once

#include <string>

#include "cli/typesetting_arguments.h"
#include "create/typesetting_boxes.h"

namespace hollowtype {

// --align's value. Throws UsageError.
LineAlignment ParseAlignment(const std::string& name);

// The typesetting boxes as the options fill them, their texts decoded from
// the locale's character set. Throws TextEncodingError.
TypesettingBoxes TypesettingBoxesOf(const TypesettingArguments& arguments);

// The typesetting options' part of --help, in the user's language.
std::string TypesettingUsage();

}  // namespace hollowtype
