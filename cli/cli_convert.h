#pragma once

#include <string>
#include <vector>

namespace hollowtype {

// `hollowtype-cli convert DRAWING.dxf [-o OUT.dxf]`: every model-space TEXT
// of the drawing replaced by hollow lettering (convert/). `arguments` are
// those after "convert". Prints the report and the errors itself; returns the
// exit status: 0 done, 1 the run failed (nothing written), 2 the command
// line is wrong.
int RunConvertCommand(const std::vector<std::string>& arguments);

}  // namespace hollowtype
