#include "create/cutting_boxes.h"

#include <optional>
#include <string_view>

#include "create/create_boxes.h"
#include "create/number_parsing.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

constexpr std::string_view kToleranceLabel = TrMark("許容誤差");
constexpr std::string_view kOffsetLabel = TrMark("オフセット");

// A tolerance finer than the last decimal written cannot be kept, and would
// only multiply the points.
constexpr double kFinestTolerance = 1e-6;

std::optional<double> ParseOptionalReal(const std::u16string& box, std::string_view label) {
  if (box.empty()) return std::nullopt;
  return ParseBoxReal(box, label);
}

}  // namespace

ShapeOptions ParseCuttingBoxes(const CuttingBoxes& boxes) {
  ShapeOptions shape;
  shape.tolerance = ParseOptionalReal(boxes.toleranceText, kToleranceLabel);
  if (shape.tolerance && !(*shape.tolerance >= kFinestTolerance)) {
    throw OutOfRangeError(Tr("「許容誤差」は 0.000001 (ファイルに書く最後の桁) 以上にしてください。"));
  }
  shape.arcs = boxes.arcs;
  shape.merge = boxes.merge;
  shape.offset = ParseOptionalReal(boxes.offsetText, kOffsetLabel);
  return shape;
}

}  // namespace hollowtype
