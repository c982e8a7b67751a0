#pragma once

#include <filesystem>
#include <string>

namespace hollowtype {

// The running CAD program as far as a Create run in drawing mode needs it:
// the layer to write on, the probe made for every glyph and the insertion of
// the finished file. The CAD automation implements it; without a CAD
// program, NoDrawingTarget writes on layer "0" and inserts nothing.
class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;
  // Returns the layer the lettering goes on (the CAD program's current layer).
  virtual std::string ReadCurrentLayer() = 0;
  // The look for a running IntelliCAD made before every glyph that is drawn
  // (its window is brought to the front when there is one).
  virtual void ProbeIntelliCad() = 0;
  // Called after the file has been saved at `path`.
  virtual void InsertIntoDrawing(const std::filesystem::path& path) = 0;
};

class NoDrawingTarget final : public DrawingTarget {
 public:
  std::string ReadCurrentLayer() override { return "0"; }
  void ProbeIntelliCad() override {}
  void InsertIntoDrawing(const std::filesystem::path&) override {}
};

}  // namespace hollowtype
