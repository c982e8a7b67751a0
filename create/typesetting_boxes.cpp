/*
 * Turns alignments into texts and back; AlignmentNamed compares with what AlignmentName returns,
 * so each spelling stands in one place and the match is case-sensitive.
 */
#include "create/typesetting_boxes.h"

namespace hollowtype {

std::string AlignmentName(LineAlignment alignment) {
  switch (alignment) {
    case LineAlignment::kLeft: return "left";
    case LineAlignment::kCenter: return "center";
    case LineAlignment::kRight: return "right";
  }
  // Reached only by a value that no case names.
  return "left";
}

std::optional<LineAlignment> AlignmentNamed(std::string_view name) {
  for (const LineAlignment alignment : {LineAlignment::kLeft, LineAlignment::kCenter, LineAlignment::kRight}) {
    if (name == AlignmentName(alignment)) return alignment;
  }
  return std::nullopt;
}

}  // namespace hollowtype
