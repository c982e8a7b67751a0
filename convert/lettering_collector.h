#pragma once

#include "drawing/insertable_entities.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// Lettering kept in memory as entities to insert into a drawing, with no file
// in between: every contour a closed 2-D POLYLINE, every hatch piece a LINE,
// on the layer the lettering names and with the line type and colour given.
class LetteringCollector final : public LetteringSink {
 public:
  explicit LetteringCollector(EntityLook look) : look_(std::move(look)) {}

  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  void EndDrawing() override {}

  // The lettering, its base point the origin.
  const InsertableDrawing& Lettering() const { return lettering_; }

 private:
  EntityLook Look(std::string_view layer) const;

  EntityLook look_;
  InsertableDrawing lettering_;
};

}  // namespace hollowtype
