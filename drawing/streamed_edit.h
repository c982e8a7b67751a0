#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"

namespace hollowtype {

class ByteSink;

// Where new groups go as they are made: their text as NewGroups makes it
// (whole groups, the drawing's ASCII form and line ends).
class GroupOutput {
 public:
  virtual ~GroupOutput() = default;
  virtual void Write(std::string_view groups) = 0;
};

// A range of groups replaced by groups made only when they are written
// (nothing replaced when the range is empty: an insertion before
// `replaced.begin`). Without `write` the range is removed.
struct StreamedSplice {
  GroupSpan replaced;
  std::function<void(GroupOutput&)> write;
};

// Writes the drawing as Drawing::Apply with the same splices would leave it,
// byte for byte, without editing it: the drawing's bytes up to each splice,
// the splice's groups as they are made, then the rest. New groups are handed
// to `sink` in large pieces (binary in a binary drawing), so that the new
// groups are never held whole however many there are. A value binary DXF
// cannot store throws DrawingEditError with part of the drawing written.
void WriteSpliced(const Drawing& drawing, std::vector<StreamedSplice> splices, ByteSink& sink);

// The splices with their groups made, for Drawing::Apply.
std::vector<GroupSplice> MadeSplices(std::vector<StreamedSplice> splices);

}  // namespace hollowtype
