/*
 * Builds the comment lines at the head of a G-code file, with each job value made safe on its way
 * in.
 */
#include "machine/gcode_header.h"

#include "text/terminal_text.h"

namespace hollowtype {
namespace {

// The label goes in as it is, so it must hold no parenthesis or line end.
std::string CommentLine(std::string_view label, std::string_view value) {
  return "(" + std::string(label) + GcodeCommentSafe(value) + ")\n";
}

}  // namespace

std::string GcodeCommentSafe(std::string_view text) {
  std::string safe = TerminalSafe(text);
  for (char& c : safe) {
    if (c == '(') c = '[';
    if (c == ')') c = ']';
  }
  return safe;
}

std::string GcodeHeader(const JobDescription& job, MachineKind kind) {
  return "(Hollowtype lettering)\n" + CommentLine("text: ", job.text) + CommentLine("font: ", job.font) +
         CommentLine("options: ", job.options) +
         CommentLine("profile: ", kind == MachineKind::kLaser ? "laser" : "router");
}

}  // namespace hollowtype
