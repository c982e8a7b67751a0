#pragma once

#include <memory>
#include <optional>

#include "create/lettering_output.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// Lettering kept in memory as entities to insert into a drawing, with no file
// in between: every contour a closed 2-D POLYLINE, every hatch piece a LINE,
// on the layer the run names and with the line type and colour given. Only
// committed lettering counts; the format asked for plays no part.
class LetteringCollector final : public LetteringOutputs {
 public:
  explicit LetteringCollector(EntityLook look) : look_(std::move(look)) {}

  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;

  // The lettering of the last committed run, its base point the origin.
  const std::optional<InsertableDrawing>& Committed() const { return committed_; }

 private:
  class Output;
  EntityLook look_;
  std::optional<InsertableDrawing> committed_;
};

}  // namespace hollowtype
