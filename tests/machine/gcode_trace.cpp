/*
 * Runs a G-code program line by line as a machine would and records its moves. StripComments takes
 * the comments out of a line, ReadWords splits the rest into letters and numbers, and TraceGcode
 * updates the modal state before it builds a move from it. The first error ends the run and leaves
 * the earlier moves in the trace, so callers must look at `error` first. PointsAlong turns a
 * recorded move into points that can be compared with a drawing.
 */
#include "machine/gcode_trace.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace hollowtype::test {
namespace {

// What carries over from line to line. A motion of -1 and an empty feed mean that the program has
// not set them yet, which the checks before a move rely on.
struct State {
  int motion = -1;
  bool millimetres = false;
  bool absolute = false;
  DrawingPoint at;
  long double z = 0;
  std::optional<long double> feed;
  bool toolOn = false;
  long double power = 0;
};

// Takes the comments out of `line` into `comments`; false when one does not end.
bool StripComments(std::string& line, std::vector<std::string>& comments) {
  std::string words;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A closing bracket is skipped together with its comment below, so one met here has no opening
    // partner.
    if (line[i] == ')') return false;
    if (line[i] != '(') {
      words += line[i];
      continue;
    }
    const std::size_t end = line.find(')', i);
    if (end == std::string::npos) return false;
    const std::string comment = line.substr(i + 1, end - i - 1);
    if (comment.find('(') != std::string::npos) return false;
    comments.push_back(comment);
    i = end;
  }
  line = words;
  return true;
}

// Splits a line such as "G1 X2.5" into G = 1 and X = 2.5. The multimap keeps a repeated letter, as
// in "G21 G90", and hands the words out in order of letter, not in the order written.
bool ReadWords(const std::string& line, std::multimap<char, long double>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const char letter = line[i++];
    if (letter < 'A' || letter > 'Z') return false;
    std::size_t end = i;
    while (end < line.size() &&
           (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.' || line[end] == '-'))
      ++end;
    double value = 0;
    const auto result = std::from_chars(line.data() + i, line.data() + end, value);
    // The scan above takes digits, dots and minus signs in any order; from_chars stops early on
    // "1.2.3" or "1-2", and the line is refused.
    if (end == i || result.ptr != line.data() + end) return false;
    words.emplace(letter, value);
    i = end;
  }
  return true;
}

std::string Error(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

GcodeTrace TraceGcode(std::string_view program) {
  GcodeTrace trace;
  State state;
  std::istringstream lines{std::string(program)};
  std::string text;
  int number = 0;
  while (std::getline(lines, text)) {
    ++number;
    if (!StripComments(text, trace.comments)) {
      trace.error = Error(number, "a comment that does not end on its line");
      return trace;
    }
    std::multimap<char, long double> words;
    if (!ReadWords(text, words)) {
      trace.error = Error(number, "not words: " + text);
      return trace;
    }
    // Blank lines and lines of comments alone are let through here, even after M2.
    if (words.empty()) continue;
    trace.programLines.push_back(text);
    if (trace.ended) {
      trace.error = Error(number, "words after M2");
      return trace;
    }
    std::optional<long double> x, y, z, i, j;
    for (const auto& [letter, value] : words) {
      switch (letter) {
        case 'G':
          // G17, the XY plane, is accepted and changes nothing, as arcs are read in that plane
          // anyway.
          if (value == 21)
            state.millimetres = true;
          else if (value == 90)
            state.absolute = true;
          else if (value == 17) {
          } else if (value >= 0 && value <= 3 && value == std::floor(value))
            state.motion = static_cast<int>(value);
          else {
            trace.error = Error(number, "an unknown G word");
            return trace;
          }
          break;
        case 'M':
          if (value == 3 || value == 4)
            state.toolOn = true;
          else if (value == 5)
            state.toolOn = false;
          else if (value == 2)
            trace.ended = true;
          else {
            trace.error = Error(number, "an unknown M word");
            return trace;
          }
          break;
        case 'S': state.power = value; break;
        case 'F': state.feed = value; break;
        case 'X': x = value; break;
        case 'Y': y = value; break;
        case 'Z': z = value; break;
        case 'I': i = value; break;
        case 'J': j = value; break;
        default: trace.error = Error(number, std::string("an unknown word ") + letter); return trace;
      }
    }
    // A line without an axis only changes the state, as "M3 S1000" does.
    if (!x && !y && !z) {
      if (i || j) trace.error = Error(number, "a centre without a move");
      if (!trace.error.empty()) return trace;
      continue;
    }
    if (!state.millimetres || !state.absolute || state.motion < 0) {
      trace.error = Error(number, "a move before G21, G90 and a motion");
      return trace;
    }
    GcodeMove move;
    move.motion = state.motion;
    move.from = state.at;
    // An axis left out keeps its place: from (5, 2), "X8" goes to (8, 2).
    move.to = {x.value_or(state.at.x), y.value_or(state.at.y)};
    move.zFrom = state.z;
    move.zTo = z.value_or(state.z);
    move.toolOn = state.toolOn;
    move.power = state.power;
    move.feed = state.feed;
    move.line = number;
    if (move.motion >= 2) {
      if (!i || !j || z) {
        trace.error = Error(number, "an arc without I and J, or with Z");
        return trace;
      }
      move.center = {move.from.x + *i, move.from.y + *j};
      const long double r0 = std::hypot(move.from.x - move.center.x, move.from.y - move.center.y);
      const long double r1 = std::hypot(move.to.x - move.center.x, move.to.y - move.center.y);
      // The slack leaves room for coordinates rounded in the sixth decimal.
      if (std::fabs(r0 - r1) > 2e-6L) {
        trace.error = Error(number, "the arc's end is not on its circle");
        return trace;
      }
    } else if (i || j) {
      trace.error = Error(number, "I or J on a straight move");
      return trace;
    }
    if (move.motion > 0 && !move.feed) {
      trace.error = Error(number, "a cutting move without a feed");
      return trace;
    }
    // The next move starts where this one was told to end, so rounding does not add up.
    state.at = move.to;
    state.z = move.zTo;
    trace.moves.push_back(move);
  }
  return trace;
}

// `perPiece` must be at least 1, as it is the divisor.
std::vector<DrawingPoint> PointsAlong(const GcodeMove& move, int perPiece) {
  std::vector<DrawingPoint> points;
  if (move.motion < 2) {
    for (int k = 0; k <= perPiece; ++k) {
      const long double t = static_cast<long double>(k) / perPiece;
      points.push_back({move.from.x + (move.to.x - move.from.x) * t, move.from.y + (move.to.y - move.from.y) * t});
    }
    return points;
  }
  const DrawingPoint& c = move.center;
  const long double start = std::atan2(move.from.y - c.y, move.from.x - c.x);
  long double sweep = std::atan2(move.to.y - c.y, move.to.x - c.x) - start;
  const long double turn = 2 * std::numbers::pi_v<long double>;
  // The difference of two angles may have the wrong sign for the direction. From 170 to -170
  // degrees it is -340, which a counter-clockwise arc turns into 20. An arc that ends where it
  // starts has a difference of 0 and becomes a whole turn.
  if (move.motion == 3) {
    while (sweep <= 0) sweep += turn;
  } else {
    while (sweep >= 0) sweep -= turn;
  }
  const long double r = std::hypot(move.from.x - c.x, move.from.y - c.y);
  for (int k = 0; k <= perPiece; ++k) {
    const long double a = start + sweep * k / perPiece;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

}  // namespace hollowtype::test
