#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_lines.h"
#include "lettering/six_decimals.h"

namespace hollowtype {

// Appends `value` in the file's real format: fixed point, exactly six decimals,
// a period whatever the locale, no exponent. A value that rounds to zero is
// written without a minus sign. Throws InvalidCoordinateError when `value` is
// not finite.
void AppendDxfReal(std::string& out, long double value);
std::string FormatDxfReal(long double value);

// The lower layer of the writer: one group (code line, value line) at a time.
// Group codes are right-justified in three columns, integers in six. Groups
// are gathered in a buffer of the writer and handed to DxfLines in large
// pieces; entity functions end with Flush().
class DxfGroupWriter {
 public:
  explicit DxfGroupWriter(DxfLines& lines) : lines_(lines) {}
  DxfGroupWriter(const DxfGroupWriter&) = delete;
  DxfGroupWriter& operator=(const DxfGroupWriter&) = delete;

  void Text(int code, std::string_view value);
  void Integer(int code, int value);
  void Real(int code, long double value);
  // Constant zero coordinates are written "0.0", not in the six-decimal form.
  void ZeroReal(int code);
  // Hands the groups written so far to DxfLines.
  void Flush();

 private:
  // Room for `bytes` more in the buffer (flushing first when needed).
  char* Room(std::size_t bytes);
  char* PutCode(char* at, int code);
  DxfLines& lines_;
  std::size_t used_ = 0;
  char buffer_[16384];
};

}  // namespace hollowtype
