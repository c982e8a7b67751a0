#pragma once

#include <functional>

#include "drawing/insertable_entities.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// Lettering made into entities to insert into a drawing as it is drawn, each
// handed on at once and none kept, with no file in between: every contour a
// closed 2-D POLYLINE (its arcs as bulges), every hatch piece a LINE, each with the look given
// (the layer the lettering names plays no part: the look holds it as the
// drawing's own bytes); the hatch LINEs without its thickness, which stands
// the outlines up as walls. The entities' base point is the origin.
class LetteringEntities final : public LetteringSink {
 public:
  using Take = std::function<void(const InsertableEntity&)>;

  LetteringEntities(EntityLook look, Take take) : look_(std::move(look)), lineLook_(look_), take_(std::move(take)) {
    lineLook_.thickness.clear();
  }

  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  void EndDrawing() override {}

 private:
  // A closed polyline of the lettering's look, room made for its vertices.
  InsertableEntity NewPolyline(std::size_t vertices) const;

  EntityLook look_;
  EntityLook lineLook_;
  Take take_;
};

}  // namespace hollowtype
