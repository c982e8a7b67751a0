#include "convert/lettering_collector.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/group_tables.h"

namespace hollowtype {
namespace {

// Lettering kept in memory stops growing once the edit is over the limit,
// and still counts, so that the refusal can say how large the edit is.
TEST(LetteringCollector, PointsPastTheEditLimitAreCountedNotKept) {
  EditSize size;
  size.Add(kEditPointLimit - 5);
  EntityLook look;
  look.layer = "文字";
  look.properties.push_back({&dxf::entity::kLinetype, "DASHED"});
  LetteringCollector collector(look, size);
  LetteringSink& out = collector;
  out.BeginDrawing("");
  const std::vector<DrawingPoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<HatchPiece> pieces{{{0, 0.5L}, {1, 0.5L}}, {{0, 0.75L}, {1, 0.75L}}};
  out.Contour("文字", square);  // up to one point short of the limit: kept
  out.Contour("文字", square);  // over it
  out.HatchPieces("文字", pieces);
  out.EndDrawing();
  ASSERT_EQ(collector.Lettering().entities.size(), 1u);
  const auto& kept = std::get<InsertablePolyline>(collector.Lettering().entities[0]);
  EXPECT_EQ(kept.vertices.size(), 4u);
  ASSERT_EQ(kept.look.properties.size(), 1u);
  EXPECT_EQ(kept.look.properties[0].value, "DASHED");
  EXPECT_EQ(size.Points(), kEditPointLimit - 5 + 4 + 4 + 4);
  EXPECT_THROW(size.Check(), EditTooLargeError);
}

}  // namespace
}  // namespace hollowtype
