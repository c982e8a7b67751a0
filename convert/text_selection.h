#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "convert/text_sources.h"
#include "drawing/drawing.h"
#include "drawing/drawing_objects.h"
#include "text/program_error.h"

namespace hollowtype {

// A --handle that names no TEXT entity to convert, or one that the layer
// limits leave out.
class TextSelectionError : public ProgramError {
 public:
  explicit TextSelectionError(const std::string& message) : ProgramError(ErrorKind::kBadInput, message) {}
};

// Which TEXT and MTEXT entities to convert: those on any of `layers` (compared as CAD
// programs compare layer names, ignoring the case of ASCII letters) and with
// any of `handles` (hexadecimal, any case). An empty list does not limit.
struct TextLimits {
  std::vector<std::string> layers;  // UTF-8
  std::vector<std::string> handles;
};

struct SelectedTexts {
  std::vector<TextSource> texts;  // the model-space TEXTs in the drawing's order, then the others
  // TEXT entities within the limits that have the handle of an entity
  // before them, which cannot be told apart from it.
  std::vector<EntityEntry> sharingHandles;
  // Layers of the limits that no TEXT to select is on.
  std::vector<std::string> layersWithoutTexts;
};

// The model-space TEXT and MTEXT entities within the limits, and those of
// `others` (TEXTs and MTEXTs in blocks, ATTRIBs) within them, which a handle
// may name as well.
// Throws TextSelectionError for a handle that is none of these or is not on
// the given layers.
SelectedTexts SelectTexts(const Drawing& drawing, const EntityTable& table, const TextLimits& limits,
                          const std::vector<TextSource>& others = {});

// Throws TextSelectionError for a handle of the limits that names one of
// `sources`, when they are not to be lettered: the message says that
// --blocks letters it.
void RefuseHandlesOf(const std::vector<TextSource>& sources, const TextLimits& limits);

// Those of `sources` within the limits, without a question asked of the
// handles that name none of them.
std::vector<TextSource> WithinLimits(const Drawing& drawing, const TextLimits& limits,
                                     const std::vector<TextSource>& sources);

}  // namespace hollowtype
