#pragma once

#include <vector>

#include "drawing/drawing.h"

namespace hollowtype {

// The objects of the OBJECTS section that go with entities being erased:
// each entity's extension dictionary ({ACAD_XDICTIONARY), when it names the
// entity as its owner, and what those objects own in turn (the objects they
// refer to by an owner's handle, 350 or 360, that name them as their owner).
// An object that a record which stays uses (refers to by a pointer or an
// owner's handle, not by an owner or reactor group pointing back) stays,
// with what it owns: only objects nobody else points to go. `erased` are the entities' spans;
// the result holds the objects' spans in the order of the drawing. In time
// linear in the size of the drawing, and next to none for erased entities
// without extension dictionaries.
std::vector<GroupSpan> ObjectsOwnedBy(const Drawing& drawing, const std::vector<GroupSpan>& erased);

// The splices that erase the entities of `erased` with the objects they own
// (ObjectsOwnedBy); entities that follow one another in one splice.
std::vector<GroupSplice> ErasingSplices(const Drawing& drawing, std::vector<GroupSpan> erased);

}  // namespace hollowtype
