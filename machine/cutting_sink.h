#pragma once

#include <vector>

#include "lettering/lettering_sink.h"
#include "machine/cut_path.h"
#include "machine/cutting_order.h"
#include "machine/work_origin.h"

namespace hollowtype {

// How the lettering is laid out for a machine: where its zero lies and which
// way the tool goes round.
struct MachineLayout {
  WorkOrigin origin = WorkOrigin::kDrawing;
  MillingDirection direction = MillingDirection::kConventional;
};

// A lettering sink for machines: it keeps every contour and hatch piece (a
// machine cuts them in an order of its own, known only once all are there),
// and at EndDrawing hands them, moved to the work origin and in the cutting
// order (OrderForCutting, from the work origin), to WritePaths. Layers mean
// nothing to a machine and are not kept. EndDrawing throws
// InvalidCoordinateError for a coordinate that is no number.
class CuttingSink : public LetteringSink {
 public:
  explicit CuttingSink(const MachineLayout& layout) : layout_(layout) {}

  void BeginDrawing(std::string_view versionVariable) final;
  void Contour(std::string_view layer, std::span<const DrawingPoint> points) final;
  void ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) final;
  void HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) final;
  void EndDrawing() final;

 protected:
  // Writes the whole job: the paths in the order to cut them.
  virtual void WritePaths(const std::vector<CutPath>& ordered) = 0;

 private:
  MachineLayout layout_;
  std::vector<CutPath> paths_;
};

}  // namespace hollowtype
