#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/drawing.h"

namespace hollowtype {

// Entities without a handle (an R12 drawing written without handles) get
// object ids from this number on, so that they never meet a handle. The id
// stays the same while the drawing is open, through every edit.
constexpr std::int64_t kSessionIdBase = std::int64_t{1} << 62;

// One entity of the ENTITIES section.
struct EntityEntry {
  std::int64_t id = 0;
  std::size_t record = 0;  // index into Drawing::Index().entities
  std::string handle;      // as stored, "" when the entity has none
  bool modelSpace = true;
};

// The entities of a drawing by object id: the handle's number, or a session
// id for an entity without handle. Made anew after every edit.
class EntityTable {
 public:
  explicit EntityTable(const Drawing& drawing);
  const std::vector<EntityEntry>& Entries() const { return entries_; }
  const EntityEntry* Find(std::int64_t id) const;
  // The entities whose handle an entity before them has already: they cannot
  // be told apart by id and are not among the entries.
  const std::vector<EntityEntry>& SharingHandles() const { return sharingHandles_; }

 private:
  std::vector<EntityEntry> entries_;
  std::vector<EntityEntry> sharingHandles_;
  std::unordered_map<std::int64_t, std::size_t> byId_;
};

// The handle an entity goes by in the EntityTable: as stored, "" when it has
// none or one that is no handle an object id can be.
std::string EntityHandle(const Drawing& drawing, GroupSpan record);

// The layer of an entity ("0" when it names none), as UTF-8.
std::string EntityLayer(const Drawing& drawing, const RecordSpan& entity);

// A name (of a layer, block, style …) as `codec` holds it, in the form in
// which names compare as CAD programs compare them: ASCII letters in upper
// case. A name whose bytes the character set cannot read compares by its
// bytes.
std::string NameKey(const TextCodec& codec, std::string_view bytes);

// The current layer ($CLAYER, "0" when the header has none), as UTF-8.
std::string CurrentLayer(const Drawing& drawing);

// The names of the LAYER table's entries, as UTF-8.
std::vector<std::string> LayerNames(const Drawing& drawing);

// A block definition of the BLOCKS section, known by the serial number of
// its BLOCK group while the drawing is open.
struct BlockEntry {
  std::uint32_t key = 0;
  std::string name;       // UTF-8
  std::size_t block = 0;  // index into Drawing::Index().blocks
};
std::vector<BlockEntry> BlockDefinitions(const Drawing& drawing);

// The handle of each block definition's record (R13 on), by index into
// Drawing::Index().blocks: the owner its BLOCK names, else the handle of the
// BLOCK_RECORD entry of its name; "" for a block that has neither (a value
// that is no handle counts as none), and for every block of R12, which has
// no block records. In time linear in the
// size of the drawing.
std::vector<std::string> BlockRecordHandles(const Drawing& drawing);

// Whether a block definition is one a user made and edits as such: not the
// model or a paper space (*Model_Space, *Paper_Space), not an anonymous
// block that the CAD program makes and remakes itself (dimensions *D,
// dynamic blocks' copies *U, hatches *X, tables *T: every name beginning
// with "*", or flag 1), and not an external reference or a block of one,
// which the CAD program reloads from its file.
bool IsOrdinaryBlock(const Drawing& drawing, const BlockSpan& block);

// A text style of the STYLE table (shape-file entries left out), known by
// the serial number of its first group.
struct TextStyleEntry {
  std::uint32_t key = 0;
  std::string name;          // UTF-8
  std::string fontFile;      // the primary font file
  std::string bigFont;       // the big font file
  bool hasTypeface = false;  // ACAD extended data with a typeface
  std::string typeface;      // UTF-8
  long long fontFlags = 0;   // the flags of the ACAD extended data
};
std::vector<TextStyleEntry> TextStyles(const Drawing& drawing);

}  // namespace hollowtype
