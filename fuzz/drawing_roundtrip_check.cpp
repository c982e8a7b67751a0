#include "fuzz/drawing_roundtrip_check.h"

#include "drawing/drawing.h"
#include "drawing/drawing_edits.h"
#include "drawing/drawing_errors.h"
#include "drawing/drawing_objects.h"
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
    if (record.type == "TEXT") ReadTextEntity(drawing, record);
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
  return CheckDeletion(*drawing);
}

}  // namespace hollowtype
