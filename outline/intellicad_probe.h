#pragma once

namespace hollowtype {

// The look for a running IntelliCAD that the glyph engine makes at the start
// of every glyph in drawing mode (its window is brought to the front when
// there is one). The CAD automation implements it.
class IntelliCadProbe {
 public:
  virtual ~IntelliCadProbe() = default;
  virtual void ProbeIntelliCad() = 0;
};

}  // namespace hollowtype
