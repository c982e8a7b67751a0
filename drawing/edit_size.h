#pragma once

#include <cstdint>

#include "drawing/drawing_errors.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// The most points one edit may add to a drawing: the vertices of its
// POLYLINEs and the two ends of each LINE. An edit is made in memory as a
// whole (the entities, their groups, the edited copy of the drawing), some
// 350 bytes a point at its height; the limit keeps that near 1 GB.
inline constexpr std::uint64_t kEditPointLimit = 3'000'000;

// A file of entities to insert takes well under this many bytes a point
// (this program's lettering about 60), so a larger file than the limit's
// points would take is refused before it is read.
inline constexpr std::uint64_t kInsertedFileBytesPerPoint = 128;

// An edit larger than the limit; the message says how large it would be.
class EditTooLargeError : public DrawingEditError {
 public:
  using DrawingEditError::DrawingEditError;
};

std::uint64_t PointCount(const InsertableEntity& entity);
std::uint64_t PointCount(const InsertableDrawing& drawing);

// The points of an edit, counted as it is made.
class EditSize {
 public:
  void Add(std::uint64_t points) { points_ += points; }
  std::uint64_t Points() const { return points_; }
  bool OverLimit() const { return points_ > kEditPointLimit; }
  // Throws EditTooLargeError when the edit is over the limit.
  void Check() const;

 private:
  std::uint64_t points_ = 0;
};

// Throws EditTooLargeError when a file of `bytes` to insert is larger than
// the limit allows; `file` names it.
void CheckInsertedFileSize(const std::string& file, std::uint64_t bytes);

}  // namespace hollowtype
