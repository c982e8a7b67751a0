#include "cli/cli_output.h"

#include <iostream>

#include "text/ansi_code_page.h"
#include "text/messages.h"

namespace hollowtype {

void PrintLine(std::ostream& out, const std::string& text) { out << Utf8ToAnsi(text) << '\n'; }

void PrintError(std::string_view program, const std::string& message) {
  PrintLine(std::cerr, std::string(program) + ": " + message);
}

void PrintWarning(std::string_view program, const std::string& message) {
  PrintError(program, Format(Tr("警告: {1}"), {message}));
}

}  // namespace hollowtype
