/*
 * Runs one glyph through two hatching implementations and fails the calling test where their
 * results differ. Both outcomes are built in full first; crossings, pieces and DXF text are then
 * checked one after another, so the failures show at which stage the two part.
 */
#include "hatch/hatch_equivalence.h"

#include <gtest/gtest.h>

namespace hollowtype::test {
namespace {

// Equality without a tolerance: a reordered floating-point calculation that changes only the last
// bit has to fail.
bool Same(const ExtendedPoint& a, const ExtendedPoint& b) { return a == b; }

::testing::AssertionResult SameCrossings(const HatchOutcome& production, const HatchOutcome& literal) {
  // The common part is compared before the counts, so a missing crossing is reported where the
  // lists part and not just as 7 against 8.
  const std::size_t n = std::min(production.crossings.size(), literal.crossings.size());
  for (std::size_t i = 0; i < n; ++i) {
    const RecordedCrossing& p = production.crossings[i];
    const RecordedCrossing& l = literal.crossings[i];
    if (p.line != l.line || !Same(p.point, l.point)) {
      return ::testing::AssertionFailure()
             << "crossing " << i << ": line " << p.line << " at (" << static_cast<double>(p.point.x) << ", "
             << static_cast<double>(p.point.y) << "), literal rule: line " << l.line << " at ("
             << static_cast<double>(l.point.x) << ", " << static_cast<double>(l.point.y) << ")";
    }
  }
  if (production.crossings.size() != literal.crossings.size()) {
    return ::testing::AssertionFailure() << production.crossings.size() << " crossings, literal rule "
                                         << literal.crossings.size();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePieces(const HatchOutcome& production, const HatchOutcome& literal) {
  // The sizes must agree before the loop, which indexes both lists by the production count.
  if (production.pieces.size() != literal.pieces.size()) {
    return ::testing::AssertionFailure() << production.pieces.size() << " pieces, literal rule "
                                         << literal.pieces.size();
  }
  for (std::size_t i = 0; i < production.pieces.size(); ++i) {
    const HatchPiece& p = production.pieces[i];
    const HatchPiece& l = literal.pieces[i];
    if (!Same(p.a, l.a) || !Same(p.b, l.b)) return ::testing::AssertionFailure() << "piece " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

void ExpectSameAsLiteralRule(const GlyphCase& glyph) {
  const HatchOutcome production = HatchWithProduction(glyph);
  const HatchOutcome literal = HatchWithLiteralRule(glyph);
  EXPECT_TRUE(SameCrossings(production, literal));
  EXPECT_TRUE(SamePieces(production, literal));
  // Comparing inside EXPECT_TRUE keeps both whole texts out of the failure message.
  EXPECT_TRUE(production.dxf == literal.dxf) << "the DXF texts differ";
}

}  // namespace hollowtype::test
