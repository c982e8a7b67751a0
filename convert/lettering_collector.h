#pragma once

#include "drawing/edit_size.h"
#include "drawing/insertable_entities.h"
#include "lettering/lettering_sink.h"

namespace hollowtype {

// Lettering kept in memory as entities to insert into a drawing, with no file
// in between: every contour a closed 2-D POLYLINE (its arcs as bulges), every hatch piece a LINE,
// each with the look given (the layer the lettering names plays no part: the
// look holds it as the drawing's own bytes); the hatch LINEs without its
// thickness, which stands the outlines up as walls. Its points are counted in
// `size`; once the edit is over the limit they are only counted, not kept,
// so that the edit can be refused with its whole size.
class LetteringCollector final : public LetteringSink {
 public:
  LetteringCollector(EntityLook look, EditSize& size) : look_(std::move(look)), lineLook_(look_), size_(size) {
    lineLook_.thickness.clear();
  }

  void BeginDrawing(std::string_view) override {}
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) override;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) override;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) override;
  void EndDrawing() override {}

  // The lettering, its base point the origin.
  const InsertableDrawing& Lettering() const { return lettering_; }

 private:
  // A new closed polyline of the lettering's look, room made for its vertices.
  InsertablePolyline& NewPolyline(std::size_t vertices);
  // Counts the points; true when the edit is over the limit and they are not kept.
  bool Counted(std::size_t points);

  EntityLook look_;
  EntityLook lineLook_;
  EditSize& size_;
  InsertableDrawing lettering_;
};

}  // namespace hollowtype
