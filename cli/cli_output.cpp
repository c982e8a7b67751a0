#include "cli/cli_output.h"

#include <iostream>

#include "text/ansi_code_page.h"
#include "text/messages.h"
#include "text/terminal_text.h"

namespace hollowtype {

// Outside text reaches these lines (names from a drawing, errors quoting a
// file): no control character of it goes to the terminal as it is.
void PrintLine(std::ostream& out, const std::string& text) { out << Utf8ToAnsi(TerminalSafeLines(text)) << '\n'; }

void PrintError(std::string_view program, const std::string& message) {
  PrintLine(std::cerr, std::string(program) + ": " + message);
}

void PrintWarning(std::string_view program, const std::string& message) {
  PrintError(program, Format(Tr("警告: {1}"), {message}));
}

std::string NothingDrawnMessage() {
  return Tr(
      "テキストが何も描かない (空白だけか、形のない文字だけか、輪郭が残らない値) ので、"
      "ファイルは作成しませんでした。");
}

}  // namespace hollowtype
