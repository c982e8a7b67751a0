#include "fuzz/drawing_roundtrip_check.h"

#include <algorithm>
#include <functional>
#include <map>

#include "drawing/attributes.h"
#include "drawing/drawing.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/group_tables.h"
#include "drawing/new_groups.h"
#include "drawing/text_entity.h"
#include "drawing/text_style_font.h"
#include "text/terminal_text.h"

namespace hollowtype {
namespace {

// Reads everything the host can be asked about.
void ReadObjects(const Drawing& drawing) {
  const EntityTable entities(drawing);
  for (const EntityEntry& entry : entities.Entries()) {
    const RecordSpan& record = drawing.Index().entities[entry.record];
    ObjectClassName(drawing, record);
    EntityLayer(drawing, record);
    if (record.type == "TEXT") ReadTextEntity(drawing, record);
  }
  for (const TextStyleEntry& style : TextStyles(drawing)) ReadTextStyleFont(style, nullptr);
  BlockDefinitions(drawing);
  CurrentLayer(drawing);
  LayerNames(drawing);
  HandleAllocator handles(drawing);
}

// A square and a line through it, as lettering comes, on `layer`.
InsertableDrawing SmallLettering(const std::string& layer = "0") {
  InsertablePolyline square;
  square.look.layer = layer;
  square.flags = 1;
  for (const Point3& at : {Point3{0, 0, 0}, Point3{2, 0, 0}, Point3{2, 2, 0}, Point3{0, 2, 0}}) {
    square.vertices.push_back({at, 0, {}, {}, {}});
  }
  return {{}, {square, InsertableLine{square.look, {0, 1, 0}, {2, 1, 0}}}, {}};
}

bool IsRealCode(int code) {
  return (code >= 10 && code < 60) || (code >= 110 && code < 150) || (code >= 210 && code < 240) ||
         (code >= 1010 && code < 1060);
}

bool HasControlCharacter(std::string_view value) {
  return std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// What an edit wrote must read back: each new value finite where a number
// belongs, no control character in a new value, no new handle that another
// object has.
std::optional<std::string> CheckEdited(const Drawing& before, const Drawing& after, const std::string& edit) {
  try {
    Drawing::Read(after.Bytes());
  } catch (const DrawingFormatError& error) {
    return "the drawing after " + edit + " does not read: " + error.what();
  }
  std::uint32_t firstNew = 0;
  for (const DxfGroup& group : before.Groups()) firstNew = std::max(firstNew, group.serial + 1);
  const SectionSpan* header = after.Index().FindSection("HEADER");
  const std::size_t objectsBegin = header ? header->groups.end : 0;
  const auto& groups = after.Groups();
  std::map<std::uint64_t, int> handleUses;
  for (std::size_t at = objectsBegin; at < groups.size(); ++at) {
    if (groups[at].code != 5 && groups[at].code != 105) continue;
    if (const auto handle = HandleValue(groups[at].Value())) ++handleUses[*handle];
  }
  for (std::size_t at = 0; at < groups.size(); ++at) {
    const DxfGroup& group = groups[at];
    if (group.serial < firstNew) continue;
    const std::string shown = "group " + std::to_string(group.code) + " \"" + TerminalSafe(group.Value()) + "\"";
    if (IsRealCode(group.code) && !RealValue(&group)) return edit + " wrote a value that is no finite number: " + shown;
    if (HasControlCharacter(group.Value())) return edit + " wrote a control character: " + shown;
    if (at >= objectsBegin && group.code == 5) {
      const auto handle = HandleValue(group.Value());
      if (!handle) return edit + " wrote a handle that is none: " + shown;
      if (handleUses[*handle] > 1) return edit + " wrote a handle that another object has: " + shown;
    }
  }
  return std::nullopt;
}

// Makes `edit` on a copy of the drawing and checks what it wrote. An edit
// the drawing cannot take is refused with DrawingEditError: fine.
std::optional<std::string> CheckEdit(const Drawing& drawing, const std::string& name,
                                     const std::function<void(Drawing&)>& edit) {
  Drawing edited = drawing;
  try {
    edit(edited);
  } catch (const DrawingEditError&) {
    return std::nullopt;
  }
  return CheckEdited(drawing, edited, name);
}

// Every model-space TEXT replaced by lettering at its point, turned by its
// rotation and scaled by its height, as a conversion places it: hostile
// values of the drawing become the values of the edit.
void ConvertTexts(Drawing& drawing) {
  const EntityTable table(drawing);
  std::vector<std::int64_t> texts;
  std::vector<std::pair<std::string, Placement>> letterings;
  for (const EntityEntry& entry : table.Entries()) {
    const RecordSpan& record = drawing.Index().entities[entry.record];
    if (!entry.modelSpace || record.type != "TEXT") continue;
    const TextValues text = ReadTextEntity(drawing, record).values;
    texts.push_back(entry.id);
    letterings.push_back({text.layer, {{text.x, text.y, text.z}, text.height, text.rotationDegrees}});
  }
  for (const std::int64_t id : texts) DeleteEntity(drawing, id);
  for (const auto& [layer, place] : letterings) InsertExploded(drawing, SmallLettering(layer), place);
}

// Lettering added to every block definition, and every ATTRIB of the
// ENTITIES section hidden, as a conversion of the blocks edits them.
void LetterBlocks(Drawing& drawing) {
  EntityEdit edit;
  for (const RecordSpan& entity : drawing.Index().entities) {
    if (entity.type != dxf::insert::kType) continue;
    for (const RecordSpan& attribute : AttributesOf(drawing, entity)) {
      edit.replaced.push_back(HidingAttribute(drawing, attribute));
    }
  }
  const InsertableDrawing lettering = SmallLettering();
  for (std::size_t at = 0; at < drawing.Index().blocks.size(); ++at) {
    StreamedEntities batch;
    batch.block = at;
    batch.layers = LayersOf(lettering);
    for (const InsertableEntity& entity : lettering.entities) batch.handles += HandleCount(entity);
    batch.write = [&lettering](EntityOutput& out) {
      for (const InsertableEntity& entity : lettering.entities) out.Write(entity);
    };
    edit.added.push_back(std::move(batch));
  }
  ReplaceWithEntities(drawing, edit);
}

std::optional<std::string> CheckEdits(const Drawing& drawing) {
  const EntityTable entities(drawing);
  if (!entities.Entries().empty()) {
    const std::int64_t first = entities.Entries().front().id;
    if (auto failure = CheckEdit(drawing, "deleting an entity", [&](Drawing& d) { DeleteEntity(d, first); })) {
      return failure;
    }
  }
  const Placement places[] = {{{12.5, -3, 0}, 1, 30}, {{1e308, -1e308, 0}, 1e308, 1e308}};
  for (const Placement& place : places) {
    if (auto failure = CheckEdit(drawing, "inserting lettering", [&](Drawing& d) {
          InsertExploded(d, SmallLettering(), place);
          DefineBlock(d, "hollowtype", SmallLettering());
        })) {
      return failure;
    }
  }
  // Its own entities, with whatever layers and values the drawing gives them.
  if (auto failure = CheckEdit(drawing, "inserting the drawing into itself", [&](Drawing& d) {
        InsertExploded(d, ReadInsertableDrawing(drawing), {{1, 2, 0}, 2, 90});
      })) {
    return failure;
  }
  if (auto failure = CheckEdit(drawing, "lettering in the blocks", LetterBlocks)) return failure;
  return CheckEdit(drawing, "converting the TEXT entities", ConvertTexts);
}

// How often each handle stands in the drawing (after the header); values
// that are no handle (0, not hexadecimal) count as 0.
std::map<std::uint64_t, int> HandleCounts(const Drawing& drawing) {
  std::map<std::uint64_t, int> counts;
  const SectionSpan* header = drawing.Index().FindSection("HEADER");
  const auto& groups = drawing.Groups();
  for (std::size_t at = header ? header->groups.end : 0; at < groups.size(); ++at) {
    if (groups[at].code == dxf::entity::kHandle.code) ++counts[HandleValue(groups[at].Value()).value_or(0)];
  }
  return counts;
}

// Inserts a line on a layer whose name holds control characters: the
// drawing reads again, the name comes back as it was, and no new handle is
// one the drawing already used.
std::optional<std::string> CheckInsertion(const Drawing& drawing) {
  const std::string layer = "X\rY\n\x1B";
  InsertableDrawing line;
  line.sourceCodec = TextCodec();
  EntityLook look;
  look.layer = layer;
  line.entities.push_back(InsertableLine{look, {0, 0, 0}, {1, 1, 0}});
  Drawing edited = drawing;
  try {
    InsertExploded(edited, line, {{0, 0, 0}, 1, 0});
  } catch (const DrawingEditError&) {
    return std::nullopt;  // refused with a reason: fine
  }
  std::optional<Drawing> again;
  try {
    again.emplace(Drawing::Read(edited.Bytes()));
  } catch (const DrawingFormatError& error) {
    return std::string("the drawing after inserting a line does not read: ") + error.what();
  }
  const std::vector<std::string> layers = LayerNames(*again);
  if (drawing.Index().FindTable(dxf::layer::kTable) && std::find(layers.begin(), layers.end(), layer) == layers.end()) {
    return "a layer name with control characters did not read back as it was";
  }
  const std::map<std::uint64_t, int> before = HandleCounts(drawing);
  for (const auto& [handle, count] : HandleCounts(*again)) {
    const auto old = before.find(handle);
    const int allowed = old != before.end() ? old->second : handle != 0 ? 1 : 0;
    if (count > allowed) return "a new handle is no handle or one the drawing used";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckDrawingRoundTrip(std::string_view bytes) {
  std::optional<Drawing> drawing;
  try {
    drawing.emplace(Drawing::Read(std::string(bytes)));
  } catch (const DrawingFormatError&) {
    return std::nullopt;  // refused with a reason: fine
  }
  if (drawing->Bytes() != bytes) return "writing the unedited drawing changed its bytes";
  ReadObjects(*drawing);
  if (std::optional<std::string> failure = CheckEdits(*drawing)) return failure;
  return CheckInsertion(*drawing);
}

}  // namespace hollowtype
