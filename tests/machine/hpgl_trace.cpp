/*
 * Reads an HPGL program one semicolon-ended instruction at a time and turns coordinate pairs into
 * moves, each starting where the previous one ended. Whether IN and SP1 are in effect is carried
 * from one instruction to the next. The first fault sets the error text and ends the reading, with
 * the moves found so far left in the result, so a caller must check the error before relying on
 * them.
 */
#include "machine/hpgl_trace.h"

#include <cctype>
#include <charconv>

namespace hollowtype::test {
namespace {

bool ReadIntegers(std::string_view text, std::vector<long long>& values) {
  std::size_t i = 0;
  while (i < text.size()) {
    long long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc()) return false;
    values.push_back(value);
    i = static_cast<std::size_t>(result.ptr - text.data());
    if (i == text.size()) break;
    // A comma must be followed by another number: "1," and "1,,2" both fail, while empty text
    // gives no values and succeeds.
    if (text[i] != ',' || ++i == text.size()) return false;
  }
  return true;
}

}  // namespace

HpglTrace TraceHpgl(std::string_view program) {
  HpglTrace trace;
  bool initialised = false, pen = false;
  DrawingPoint at;
  std::size_t begin = 0;
  while (begin < program.size()) {
    while (begin < program.size() && std::isspace(static_cast<unsigned char>(program[begin]))) ++begin;
    if (begin == program.size()) break;
    const std::size_t end = program.find(';', begin);
    if (end == std::string_view::npos) {
      trace.error = "an instruction without its semicolon";
      return trace;
    }
    const std::string_view instruction = program.substr(begin, end - begin);
    begin = end + 1;
    trace.instructions.emplace_back(instruction);
    const std::string_view name = instruction.substr(0, 2);
    std::vector<long long> values;
    // substr throws when its start lies past the end, so an instruction shorter than two
    // characters needs this clamp.
    if (!ReadIntegers(instruction.substr(std::min<std::size_t>(2, instruction.size())), values)) {
      trace.error = "not integers: " + std::string(instruction);
      return trace;
    }
    if (name == "IN" && values.empty()) {
      initialised = true;
      pen = false;
    } else if (name == "SP" && values.size() == 1) {
      pen = values[0] == 1;
    } else if ((name == "PU" || name == "PD") && values.size() % 2 == 0) {
      // A bare PU passes without a selected pen because it moves nothing, but it still needs IN.
      if (!initialised || (!pen && !values.empty())) {
        trace.error = "a move before IN and SP1";
        return trace;
      }
      for (std::size_t k = 0; k < values.size(); k += 2) {
        const DrawingPoint to{values[k] / 40.0L, values[k + 1] / 40.0L};
        trace.moves.push_back({at, to, name == "PD"});
        at = to;
      }
    } else {
      trace.error = "an unknown instruction: " + std::string(instruction);
      return trace;
    }
  }
  return trace;
}

}  // namespace hollowtype::test
