/*
 * Counts the points an edit would add and turns down an edit, or a file to insert, that is too
 * large. A drawing's count is the sum over its entities, and the totals fed to EditSize are
 * compared with the limit when Check is called; a total equal to the limit passes.
 */
#include "drawing/edit_size.h"

#include <string>

#include "text/messages.h"

namespace hollowtype {
namespace {

// A count with thousands separators, so that its size shows at a glance.
std::string Grouped(std::uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // The comma goes where a multiple of three digits is left: 1234567 gets one before the 2 (six
    // left) and the 5 (three left). Without at > 0, 123456 would begin with a comma.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

}  // namespace

std::uint64_t PointCount(const InsertableEntity& entity) {
  if (const auto* polyline = std::get_if<InsertablePolyline>(&entity)) return polyline->vertices.size();
  return 2;
}

std::uint64_t PointCount(const InsertableDrawing& drawing) {
  std::uint64_t points = 0;
  for (const InsertableEntity& entity : drawing.entities) points += PointCount(entity);
  return points;
}

void EditSize::Check() const {
  if (!OverLimit()) return;
  throw EditTooLargeError(Format(Tr("この編集で図面に加わる点は {1} 個で、一度に加えられる上限の {2} 個を超えるため、"
                                    "編集しません。文字を減らすか、ハッチングのピッチを大きくしてください。"),
                                 {Grouped(points_), Grouped(kEditPointLimit)}));
}

void CheckInsertedFileSize(const std::string& file, std::uint64_t bytes) {
  // 3,000,000 points at 128 bytes each make 384,000,000 bytes, and a file of exactly that size
  // still passes.
  const std::uint64_t limit = kEditPointLimit * kInsertedFileBytesPerPoint;
  if (bytes <= limit) return;
  throw EditTooLargeError(Format(
      Tr("挿入するファイル「{1}」は {2} バイトあり、一度に挿入できる上限の {3} バイトを超えるため、挿入しません。"),
      {file, Grouped(bytes), Grouped(limit)}));
}

}  // namespace hollowtype
