#pragma once

#include <cstddef>
#include <string_view>

#include "drawing/group_tables.h"

namespace hollowtype {

class ByteSink;

// Writes groups as DXF files lay them out, each group a code line and a
// value line: the code right-justified in three places, integers in six,
// every line ended by the line end given. The one writer of new groups: the
// lettering file's and those added to a drawing. Groups are gathered in a
// buffer and handed to the sink in large pieces of whole groups; Flush()
// hands over the rest (the writer does not flush as it goes away).
class GroupWriter {
 public:
  GroupWriter(ByteSink& out, std::string_view lineEnd) : out_(out), lineEnd_(lineEnd) {}
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;

  // The value as it goes into the file.
  void Text(const GroupDef& group, std::string_view value);
  void Integer(const GroupDef& group, long long value);
  // A value of at most `room` bytes that `write` puts at the position it is
  // given, returning the end of what it wrote: numbers formatted in place.
  template <typename Write>
  void Formatted(const GroupDef& group, std::size_t room, Write write) {
    char* at = PutCode(Room(kCodeLineRoom + room + lineEnd_.size()), group.code);
    used_ = static_cast<std::size_t>(PutLineEnd(write(at)) - buffer_);
  }
  // Hands the groups written so far to the sink.
  void Flush();

 private:
  // Room enough for any code line: a sign, nine digits, a line end.
  static constexpr std::size_t kCodeLineRoom = 16;

  // Room for `bytes` more in the buffer (flushing first when needed).
  char* Room(std::size_t bytes);
  char* PutCode(char* at, int code);
  char* PutLineEnd(char* at);

  ByteSink& out_;
  std::string_view lineEnd_;
  std::size_t used_ = 0;
  char buffer_[16384];
};

// The code of a point's coordinate: x, y (10 codes after x) or z (20 after).
enum class Axis { kX = 0, kY = 1, kZ = 2 };
constexpr GroupDef CoordinateOf(const PointDef& point, Axis axis) {
  return {point.name, point.code + 10 * static_cast<int>(axis), ""};
}

}  // namespace hollowtype
