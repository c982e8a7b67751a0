#pragma once

#include <cstdint>
#include <string>

#include "drawing/drawing.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// Edits of a drawing. Each changes only the groups it must: the entities it
// removes or adds, the table entries of new layers and blocks, $HANDSEED.
// Each throws DrawingEditError and leaves the drawing unchanged when it
// cannot be done.

// Removes an entity of the ENTITIES section (a POLYLINE with its vertices,
// an INSERT with its attributes) by object id.
void DeleteEntity(Drawing& drawing, std::int64_t objectId);

// Removes a block definition (and its BLOCK_RECORD from R2000 on), known by
// its key (BlockEntry::key). Refused for the model and paper space blocks
// and for a block that an INSERT or DIMENSION still uses.
void DeleteBlockDefinition(Drawing& drawing, std::uint32_t blockKey);

// Adds the entities, placed, to the model space as separate entities (an
// exploded insertion), with the layers they need.
void InsertExploded(Drawing& drawing, const InsertableDrawing& entities, const Placement& placement);

// Defines block `name` with the entities (its base point the drawing's
// base point), or redefines it when a block of that name (in any case)
// exists.
void DefineBlock(Drawing& drawing, const std::string& name, const InsertableDrawing& entities);

}  // namespace hollowtype
