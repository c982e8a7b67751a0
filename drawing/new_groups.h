#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/drawing.h"
#include "drawing/group_tables.h"
#include "drawing/group_writer.h"
#include "drawing/insertable_entities.h"
#include "drawing/string_sink.h"

namespace hollowtype {

// The text of new groups in a drawing's own style: laid out by the
// GroupWriter, with the drawing's line end and character set.
// A value never holds a line break: text is encoded with the drawing's
// escapes, and a value given as it goes into the file that holds one is
// refused with a DrawingEditError.
class NewGroups {
 public:
  explicit NewGroups(const Drawing& drawing) : drawing_(drawing), writer_(sink_, drawing.LineEnd()) {}
  NewGroups(const NewGroups&) = delete;
  NewGroups& operator=(const NewGroups&) = delete;

  // A value as it goes into the file: bytes in the drawing's character set.
  void Add(const GroupDef& group, std::string_view value);
  // A value copied from the drawing's own groups (an entity's layer and
  // look): its bytes, but a raw control character in them goes in as the
  // drawing's escape, so that it names the same as before and no new line
  // holds one.
  void AddCopied(const GroupDef& group, std::string_view bytes);
  // Text (UTF-8) encoded for the drawing; throws DrawingEditError for text
  // the drawing cannot hold.
  void AddText(const GroupDef& group, std::string_view utf8);
  void AddInteger(const GroupDef& group, long long value);
  void AddReal(const GroupDef& group, double value);
  void AddPoint(const PointDef& point, const Point3& value);
  // The group that starts a record (0 LINE) and a subclass marker (100).
  void AddType(std::string_view type);
  void AddSubclass(std::string_view marker);

  // The groups added since the last Take.
  std::string Take();

 private:
  const Drawing& drawing_;
  std::string text_;
  StringSink sink_{text_};
  GroupWriter writer_;
};

// Hands out the handles of new objects: from $HANDSEED on, but always past
// the largest handle in the drawing, so that no handle is used twice. When
// the handles run out (the next one would not fit in 16 hexadecimal digits,
// so that $HANDSEED could not name a free one), Next throws DrawingEditError.
class HandleAllocator {
 public:
  explicit HandleAllocator(const Drawing& drawing);
  std::string Next();
  // Passes over `count` handles, as `count` calls of Next would; throws as
  // Next does when they are not there.
  void Skip(std::uint64_t count);
  // Whether Next has handed out a handle.
  bool Used() const { return used_; }
  // The first handle not handed out, for $HANDSEED.
  std::string Seed() const;

 private:
  std::uint64_t next_ = 1;
  bool exhausted_ = false;  // the drawing uses handle FFFFFFFFFFFFFFFF
  bool used_ = false;
};

// How new entities are written into one drawing: R12 groups in R12 (with
// handles when the drawing has them), owner handles and subclass markers
// from R13 on. The entities' looks are the drawing's own bytes.
struct EntityWriteContext {
  const Drawing& drawing;
  HandleAllocator* handles = nullptr;  // nullptr: the drawing has no handles
  std::string owner;                   // the owning block record (R13 on)
  bool paperSpace = false;             // in a block of the paper space (67 = 1)
};

void WriteEntity(NewGroups& out, const InsertableEntity& entity, const EntityWriteContext& context);

// The handles WriteEntity gives the entity in a drawing with handles: a LINE
// one, a POLYLINE one, one for each VERTEX and one for its SEQEND.
std::uint64_t HandleCount(const InsertableEntity& entity);

}  // namespace hollowtype
