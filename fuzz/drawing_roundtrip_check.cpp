#include "fuzz/drawing_roundtrip_check.h"

#include <algorithm>
#include <map>

#include "drawing/drawing.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
#include "drawing/dxf_values.h"
#include "drawing/group_tables.h"
#include "drawing/new_groups.h"
#include "drawing/text_entity.h"
#include "drawing/text_style_font.h"

namespace hollowtype {
namespace {

// Reads everything the host can be asked about.
void ReadObjects(const Drawing& drawing) {
  const EntityTable entities(drawing);
  for (const EntityEntry& entry : entities.Entries()) {
    const RecordSpan& record = drawing.Index().entities[entry.record];
    ObjectClassName(drawing, record);
    EntityLayer(drawing, record);
    if (record.type == "TEXT") ReadTextProperties(drawing, record);
  }
  for (const TextStyleEntry& style : TextStyles(drawing)) ReadTextStyleFont(style, nullptr);
  BlockDefinitions(drawing);
  CurrentLayer(drawing);
  LayerNames(drawing);
  HandleAllocator handles(drawing);
}

std::optional<std::string> CheckDeletion(const Drawing& drawing) {
  const EntityTable entities(drawing);
  if (entities.Entries().empty()) return std::nullopt;
  Drawing edited = drawing;
  DeleteEntity(edited, entities.Entries().front().id);
  try {
    Drawing::Read(edited.Bytes());
  } catch (const DrawingFormatError& error) {
    return std::string("the drawing after deleting an entity does not read: ") + error.what();
  }
  return std::nullopt;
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
  if (std::optional<std::string> failure = CheckDeletion(*drawing)) return failure;
  return CheckInsertion(*drawing);
}

}  // namespace hollowtype
