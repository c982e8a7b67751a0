/*
 * Lays out groups as code and value lines in a fixed buffer and passes them to the sink when the
 * next group does not fit. Each writing method reserves room for its whole group first and moves
 * the used count on afterwards, so a flush does not split a buffered group. The owner must call
 * Flush at the end, or the last groups stay in the buffer.
 */
#include "drawing/group_writer.h"

#include <charconv>
#include <cstring>

#include "files/file_replacement.h"

namespace hollowtype {
namespace {

// " 99" … "  0": the code fields of the codes most groups have.
struct CodeFieldTable {
  char fields[100][3];
  constexpr CodeFieldTable() : fields() {
    for (int code = 0; code < 100; ++code) {
      fields[code][0] = ' ';
      fields[code][1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
      fields[code][2] = static_cast<char>('0' + code % 10);
    }
  }
};
constexpr CodeFieldTable kCodeFields;

}  // namespace

char* GroupWriter::Room(std::size_t bytes) {
  // A flush empties the buffer, after which the position returned is its start; a request must
  // therefore never exceed the buffer's whole size.
  if (used_ + bytes > sizeof buffer_) Flush();
  return buffer_ + used_;
}

void GroupWriter::Flush() {
  if (used_ > 0) out_.Write(std::string_view(buffer_, used_));
  used_ = 0;
}

char* GroupWriter::PutLineEnd(char* at) {
  std::memcpy(at, lineEnd_.data(), lineEnd_.size());
  return at + lineEnd_.size();
}

char* GroupWriter::PutCode(char* at, int code) {
  if (code >= 0 && code < 100) {
    std::memcpy(at, kCodeFields.fields[code], 3);
    return PutLineEnd(at + 3);
  }
  char digits[12];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
  // Codes outside the table are padded the same way: -5 becomes " -5", while 1071 is already wider
  // than three places and gets no padding.
  for (std::size_t pad = length; pad < 3; ++pad) *at++ = ' ';
  std::memcpy(at, digits, length);
  return PutLineEnd(at + length);
}

void GroupWriter::Text(const GroupDef& group, std::string_view value) {
  // The code line must reach the sink before the value, hence the flush between them. The value's
  // line end then opens the emptied buffer, ahead of the next group.
  if (kCodeLineRoom + value.size() + lineEnd_.size() > sizeof buffer_) {
    // A value longer than the buffer goes straight through.
    used_ = static_cast<std::size_t>(PutCode(Room(kCodeLineRoom), group.code) - buffer_);
    Flush();
    out_.Write(value);
    used_ = static_cast<std::size_t>(PutLineEnd(buffer_) - buffer_);
    return;
  }
  Formatted(group, value.size(), [&](char* at) {
    std::memcpy(at, value.data(), value.size());
    return at + value.size();
  });
}

void GroupWriter::Integer(const GroupDef& group, long long value) {
  constexpr std::size_t kWidth = 6;
  Formatted(group, 24, [&](char* at) {
    char digits[24];
    const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    // 70 is written with four spaces before it; a number of six or more characters is written
    // whole, without padding.
    const std::size_t pad = length < kWidth ? kWidth - length : 0;
    std::memset(at, ' ', pad);
    std::memcpy(at + pad, digits, length);
    return at + pad + length;
  });
}

}  // namespace hollowtype
