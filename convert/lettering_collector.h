#pragma once

#include <memory>
#include <optional>

#include "create/lettering_output.h"
#include "drawing/edit_size.h"
#include "drawing/insertable_entities.h"

namespace hollowtype {

// Lettering kept in memory as entities to insert into a drawing, with no file
// in between: every contour a closed 2-D POLYLINE, every hatch piece a LINE,
// on the layer the run names and with the line type and colour given. Only
// committed lettering counts; the format asked for plays no part. Its points
// are counted in `size`; once the edit is over the limit they are only
// counted, not kept, so that the edit can be refused with its whole size.
class LetteringCollector final : public LetteringOutputs {
 public:
  LetteringCollector(EntityLook look, EditSize& size) : look_(std::move(look)), size_(size) {}

  std::unique_ptr<LetteringOutput> Open(const std::filesystem::path& path, OutputFormat format) override;

  // The lettering of the last committed run, its base point the origin.
  const std::optional<InsertableDrawing>& Committed() const { return committed_; }

 private:
  class Output;
  EntityLook look_;
  EditSize& size_;
  std::optional<InsertableDrawing> committed_;
};

}  // namespace hollowtype
