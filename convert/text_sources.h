#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_objects.h"

namespace hollowtype {

// The kind of entity whose text is lettered.
enum class TextSourceKind {
  kText,       // a TEXT: deleted, the lettering in its place
  kMText,      // an MTEXT: deleted, the lettering in its place
  kAttribute,  // an ATTRIB's value: hidden, the lettering where it shows
};

// An entity whose text is lettered, where it stands: its record, its handle
// ("" when it has none) and the block definition it stands in (an index
// into Drawing::Index().blocks; none: the model space, the space of the
// ATTRIBs of model-space INSERTs too). The lettering goes where it stands.
struct TextSource {
  TextSourceKind kind = TextSourceKind::kText;
  RecordSpan record;
  std::string handle;
  std::optional<std::size_t> block;
};

// A TEXT or MTEXT of the model space.
TextSource ModelSpaceText(const Drawing& drawing, const EntityEntry& entry);

// The source of a record as the functions here make it, its handle read
// again: a plan of a drawing's many TEXTs keeps only where each stands.
TextSource SourceOf(const Drawing& drawing, TextSourceKind kind, GroupSpan record, std::optional<std::size_t> block);

// What else the lettering may replace, in the drawing's order: the TEXTs and
// MTEXTs of
// the block definitions a user makes (IsOrdinaryBlock), and the ATTRIBs of
// the INSERTs in the model space and in those definitions whose value shows
// as one line of text (not invisible, constant or multi-line) and is not
// blank.
std::vector<TextSource> TextsInBlocksAndAttributes(const Drawing& drawing);

}  // namespace hollowtype
