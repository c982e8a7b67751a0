/*
 * Formats DXF groups, a code line and a value line each, in a fixed buffer that goes to DxfLines
 * in large pieces. The writing methods ask Room for an upper bound of their bytes, write at the
 * pointer it returns, then set used_ from where they stopped. Groups still in the buffer reach
 * DxfLines only through Flush, so a caller has to flush after its last group.
 */
#include "dxf/dxf_group_writer.h"

#include <charconv>
#include <cstring>

#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

// "  0\r\n" ... " 99\r\n": the code lines of the codes this writer uses.
struct CodeLineTable {
  // Entry 7 is two spaces, '7', CR and LF, with no terminating zero, so it is copied by its fixed
  // length of 5.
  char lines[100][5];
  constexpr CodeLineTable() : lines() {
    for (int code = 0; code < 100; ++code) {
      lines[code][0] = ' ';
      lines[code][1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
      lines[code][2] = static_cast<char>('0' + code % 10);
      lines[code][3] = '\r';
      lines[code][4] = '\n';
    }
  }
};
constexpr CodeLineTable kCodeLines;

}  // namespace

void AppendDxfReal(std::string& out, long double value) { AppendSixDecimals(out, value); }

std::string FormatDxfReal(long double value) {
  std::string text;
  AppendDxfReal(text, value);
  return text;
}

char* DxfGroupWriter::Room(std::size_t bytes) {
  // A request may be at most the size of the buffer, because nothing is checked again after the
  // flush.
  if (used_ + bytes > sizeof buffer_) Flush();
  return buffer_ + used_;
}

void DxfGroupWriter::Flush() {
  lines_.AppendLines(std::string_view(buffer_, used_));
  used_ = 0;
}

// The code line: the code right-justified in three columns, then CR LF.
char* DxfGroupWriter::PutCode(char* at, int code) {
  if (code >= 0 && code < 100) {
    std::memcpy(at, kCodeLines.lines[code], 5);
    return at + 5;
  }
  char digits[12];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + 12, code).ptr - digits);
  for (std::size_t pad = length; pad < 3; ++pad) *at++ = ' ';
  std::memcpy(at, digits, length);
  std::memcpy(at + length, "\r\n", 2);
  return at + length + 2;
}

void DxfGroupWriter::Text(int code, std::string_view value) {
  // Covers the longest code line: 11 characters for the lowest 32-bit int, plus CR LF.
  constexpr std::size_t kCodeLine = 16;
  if (value.size() + kCodeLine + 2 > sizeof buffer_) {  // a value longer than the buffer goes straight through
    char* at = Room(kCodeLine);
    used_ = static_cast<std::size_t>(PutCode(at, code) - buffer_);
    // The code line has to leave the buffer before the value bypasses it, or the two would change
    // places; AppendPiece adds the value's CR LF.
    Flush();
    lines_.AppendPiece(value);
    return;
  }
  char* at = PutCode(Room(value.size() + kCodeLine + 2), code);
  std::memcpy(at, value.data(), value.size());
  std::memcpy(at + value.size(), "\r\n", 2);
  used_ = static_cast<std::size_t>(at + value.size() + 2 - buffer_);
}

void DxfGroupWriter::Integer(int code, int value) {
  char digits[12];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + 12, value).ptr - digits);
  char field[16];
  // The value 70 gets four spaces in front; one of six or more characters gets none.
  const std::size_t pad = length < 6 ? 6 - length : 0;
  std::memset(field, ' ', pad);
  std::memcpy(field + pad, digits, length);
  Text(code, std::string_view(field, pad + length));
}

void DxfGroupWriter::Real(int code, long double value) {
  char* at = PutCode(Room(16 + kSixDecimalsRoom + 2), code);
  at = WriteSixDecimals(at, value);
  std::memcpy(at, "\r\n", 2);
  used_ = static_cast<std::size_t>(at + 2 - buffer_);
}

void DxfGroupWriter::ZeroReal(int code) { Text(code, "0.0"); }

}  // namespace hollowtype
