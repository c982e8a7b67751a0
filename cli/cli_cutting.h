#pragma once

#include <set>
#include <string>

#include "cli/cutting_arguments.h"
#include "create/create_boxes.h"

namespace hollowtype {

// The boxes these options fill: the dialog's rows of the outline for a
// cutter and the hatch's angle, their texts decoded from the locale's
// character set. Throws TextEncodingError.
void SetCuttingBoxes(const CuttingArguments& arguments, CreateBoxes& boxes);

// Refuses --divisions with --tolerance or --arcs, and a hatch angle or cross
// hatch without hatching; `given` holds the long names of the options given.
// Throws UsageError.
void CheckCuttingOptions(const std::set<std::string>& given, bool hatch);

// These options' part of --help, in the user's language.
std::string CuttingUsage();

}  // namespace hollowtype
