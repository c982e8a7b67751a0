#pragma once

#include <memory>
#include <optional>

#include "create/lettering_output.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// Lettering kept in memory as entities to insert into a drawing, with no file
// in between: every contour a closed 2-D POLYLINE, every hatch piece a LINE,
// each with the look given (the layer the run names plays no part: the look
// holds it as the drawing's own bytes); the hatch LINEs without its
// thickness, which stands the outlines up as walls. Only committed lettering
// counts; the format asked for plays no part.
class LetteringCollector final : public LetteringOutputs {
 public:
  explicit LetteringCollector(EntityLook look) : look_(std::move(look)), lineLook_(look_) {
    lineLook_.thickness.clear();
  }

  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;

  // The lettering of the last committed run, its base point the origin.
  const std::optional<InsertableDrawing>& Committed() const { return committed_; }

 private:
  class Output;
  EntityLook look_;
  EntityLook lineLook_;
  std::optional<InsertableDrawing> committed_;
};

}  // namespace hollowtype
