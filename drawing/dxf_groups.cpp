/*
 * Cuts DXF text into groups, pairs of a code line and a value line, without copying any of it.
 * Each group's raw is a view into the caller's text, as are lead and tail, so that text must stay
 * alive and unmoved for as long as the groups are used. ScanGroups sets the byte-order mark aside,
 * turns DWG data away and reserves room, then leaves the loop to AppendGroups, which throws on the
 * first malformed pair. Values are not stored apart: DxfGroup finds its value line in raw at each
 * call.
 */
#include "drawing/dxf_groups.h"

#include <cstring>
#include <limits>

#include "drawing/drawing_errors.h"
#include "drawing/group_tables.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A DWG file starts with its version ("AC1015") followed by binary data.
bool LooksLikeDwg(std::string_view text) {
  return text.size() >= 6 && text.substr(0, 3) == "AC1" && IsDigit(text[3]) && IsDigit(text[4]) && IsDigit(text[5]);
}

// Has to run before the groups are read: a DWG's first line would otherwise fail in ParseCode and
// be reported as a damaged DXF. A DXF cannot match, since its first line is a number.
void RefuseOtherFormats(std::string_view text) {
  if (LooksLikeDwg(text)) {
    throw DrawingFormatError(1, Tr("DWG ファイルは読めません。CAD プログラムで DXF として保存してください"));
  }
}

std::string_view StripLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The group code of a code line, or false when it is not a whole number.
bool ParseCode(std::string_view line, int& code) {
  line = TrimBlanks(StripLineEnd(line));
  bool negative = false;
  if (!line.empty() && line.front() == '-') {
    negative = true;
    line.remove_prefix(1);
  }
  // A lone "-" is empty by now and is refused. Nine digits give at most 999999999, which fits a
  // 32-bit int, so the sum below cannot overflow.
  if (line.empty() || line.size() > 9) return false;
  int value = 0;
  for (char c : line) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  code = negative ? -value : value;
  return true;
}

// The end of the line starting at `at`: the position after its '\n', or the
// end of the text for a last line without line end.
std::size_t LineEnd(std::string_view text, std::size_t at) {
  const void* newline = std::memchr(text.data() + at, '\n', text.size() - at);
  return newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1 : text.size();
}

std::string Shown(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.size() > 40) return std::string(line.substr(0, 40)) + "…";
  return std::string(line);
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view DxfGroup::Value() const {
  // The first '\n' ends the code line, so "  0\r\nLINE\r\n" gives "LINE". Blanks inside the value
  // line stay, as they may belong to a text.
  const std::size_t newline = raw.find('\n');
  std::string_view value = newline == std::string_view::npos ? std::string_view() : raw.substr(newline + 1);
  if (!value.empty() && value.back() == '\n') {
    value.remove_suffix(1);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  }
  return value;
}

std::string_view DxfGroup::TrimmedValue() const { return TrimBlanks(Value()); }

ScannedGroups ScanGroups(std::string_view text, std::uint32_t firstSerial, std::size_t firstLine) {
  ScannedGroups scanned;
  // The mark has to go first, because both the DWG check and the first code line are matched from
  // the first byte.
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    scanned.lead = text.substr(0, kUtf8Mark.size());
    text.remove_prefix(kUtf8Mark.size());
  }
  RefuseOtherFormats(text);
  scanned.groups.reserve(CountGroups(text));
  scanned.tail = AppendGroups(text, firstSerial, firstLine, scanned.groups);
  return scanned;
}

std::string_view AppendGroups(std::string_view text, std::uint32_t firstSerial, std::size_t firstLine,
                              std::vector<DxfGroup>& groups) {
  std::uint32_t serial = firstSerial;
  std::size_t line = firstLine;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t codeEnd = LineEnd(text, at);
    int code = 0;
    if (!ParseCode(text.substr(at, codeEnd - at), code)) {
      throw DrawingFormatError(line, Format(Tr("グループコード「{1}」が数値ではありません。DXF ファイルが壊れています。"
                                               "元の図面を CAD プログラムでもう一度 DXF に書き出してください"),
                                            {Shown(text.substr(at, codeEnd - at))}));
    }
    // The code line reaches the end of the text, so no value line can follow. A last value line
    // without a line end still passes.
    if (codeEnd >= text.size()) {
      throw DrawingFormatError(line, Tr("最後のグループに値の行がありません (行数が奇数です)。"
                                        "元の図面を CAD プログラムでもう一度 DXF に書き出してください"));
    }
    const std::size_t valueEnd = LineEnd(text, codeEnd);
    // The highest serial is never given out, so serial++ cannot wrap round to numbers already in
    // use.
    if (serial == std::numeric_limits<std::uint32_t>::max()) {
      throw DrawingFormatError(line, Tr("グループが多すぎます (40 億を超えます)。図面をいくつかに分けてください"));
    }
    groups.push_back(DxfGroup{text.substr(at, valueEnd - at), code, serial++});
    at = valueEnd;
    line += 2;
    // Whatever follows the end-of-file group is kept as it is, not read.
    if (code == dxf::structure::kType.code && valueEnd - codeEnd <= 16 &&
        TrimBlanks(StripLineEnd(text.substr(codeEnd, valueEnd - codeEnd))) == dxf::structure::kEndOfFile) {
      break;
    }
  }
  // Empty also when the text ran out without an end-of-file group; this function does not report
  // that.
  return text.substr(at);
}

std::size_t CountGroups(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  // Adding one counts a last value line that lacks its '\n': three newlines give two groups, and
  // so do four.
  return (lines + 1) / 2;
}

}  // namespace hollowtype
