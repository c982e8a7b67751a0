#include "convert/lettering_entities.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/group_tables.h"

namespace hollowtype {
namespace {

// Each contour and hatch piece is handed on as soon as it is drawn, in the
// look given: outlines keep the thickness that stands them up, hatch lines
// lose it.
TEST(LetteringEntities, EachContourAndPieceIsHandedOnAsItIsDrawn) {
  EntityLook look;
  look.layer = "文字";
  look.properties.push_back({&dxf::entity::kLinetype, "DASHED"});
  look.thickness = "1.5";
  std::vector<InsertableEntity> taken;
  LetteringEntities entities(look, [&](const InsertableEntity& entity) { taken.push_back(entity); });
  LetteringSink& out = entities;
  out.BeginDrawing("");
  const std::vector<DrawingPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  out.Contour("文字", square);
  ASSERT_EQ(taken.size(), 1u);
  const std::vector<HatchPiece> pieces{{{0, 0.5L}, {1, 0.5L}}, {{0, 0.75L}, {1, 0.75L}}};
  out.HatchPieces("文字", pieces);
  out.EndDrawing();
  ASSERT_EQ(taken.size(), 3u);

  const auto& polyline = std::get<InsertablePolyline>(taken[0]);
  EXPECT_EQ(polyline.flags, 1);  // closed
  ASSERT_EQ(polyline.vertices.size(), 4u);
  EXPECT_EQ(polyline.vertices[2].at.x, 1);
  EXPECT_EQ(polyline.vertices[2].at.y, 1);
  EXPECT_EQ(polyline.look.thickness, "1.5");
  ASSERT_EQ(polyline.look.properties.size(), 1u);
  EXPECT_EQ(polyline.look.properties[0].value, "DASHED");
  const auto& line = std::get<InsertableLine>(taken[2]);
  EXPECT_EQ(line.start.y, 0.75);
  EXPECT_EQ(line.end.x, 1);
  EXPECT_EQ(line.look.layer, "文字");
  EXPECT_EQ(line.look.thickness, "");
}

}  // namespace
}  // namespace hollowtype
