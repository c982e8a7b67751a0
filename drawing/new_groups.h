#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/drawing.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// The text of new groups in a drawing's own style: codes right-justified in
// three places, integers in six, the drawing's line end and character set.
class NewGroups {
 public:
  explicit NewGroups(const Drawing& drawing) : drawing_(drawing) {}

  void Add(int code, std::string_view value);
  void AddText(int code, std::string_view utf8);  // encoded for the drawing
  void AddInteger(int code, long long value);
  void AddReal(int code, double value);
  void AddPoint(int xCode, const Point3& point);

  std::string Take() { return std::move(text_); }

 private:
  const Drawing& drawing_;
  std::string text_;
};

// Hands out the handles of new objects: from $HANDSEED on, but always past
// the largest handle in the drawing, so that no handle is used twice.
class HandleAllocator {
 public:
  explicit HandleAllocator(const Drawing& drawing);
  std::string Next();
  // The first handle not handed out, for $HANDSEED.
  std::string Seed() const;

 private:
  std::uint64_t next_ = 1;
};

// How new entities are written into one drawing: R12 groups in R12 (with
// handles when the drawing has them), owner handles and subclass markers
// from R2000 on.
struct EntityWriteContext {
  const Drawing& drawing;
  HandleAllocator* handles = nullptr;  // nullptr: the drawing has no handles
  std::string owner;                   // the owning block record (R2000 on)
};

void WriteEntity(NewGroups& out, const InsertableEntity& entity, const EntityWriteContext& context);

}  // namespace hollowtype
