#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_objects.h"

namespace hollowtype {

// A --handle that names no TEXT entity to convert, or one that the layer
// limits leave out.
class TextSelectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Which TEXT and MTEXT entities to convert: those on any of `layers` (compared as CAD
// programs compare layer names, ignoring the case of ASCII letters) and with
// any of `handles` (hexadecimal, any case). An empty list does not limit.
struct TextLimits {
  std::vector<std::string> layers;  // UTF-8
  std::vector<std::string> handles;
};

struct SelectedTexts {
  std::vector<EntityEntry> texts;  // in the drawing's order
  // TEXT entities within the limits that have the handle of an entity
  // before them, which cannot be told apart from it.
  std::vector<EntityEntry> sharingHandles;
  // Layers of the limits that no model-space TEXT is on.
  std::vector<std::string> layersWithoutTexts;
};

// The model-space TEXT and MTEXT entities within the limits. Throws TextSelectionError
// for a handle that is not a model-space TEXT or is not on the given layers.
SelectedTexts SelectTexts(const Drawing& drawing, const EntityTable& table, const TextLimits& limits);

}  // namespace hollowtype
