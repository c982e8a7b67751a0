/*
 * Scales, slants and shifts glyph points into drawing units.
 */
#include "outline/glyph_transform.h"

namespace hollowtype {

DrawingPoint GlyphToDrawing(GlyphPoint p, const OutlineSettings& settings, PenPosition pen) {
  const long double scale = settings.Scale;
  // WidthFactor leaves the slant alone: p.y 100, Scale 0.5 and Oblique 0.25 shift X by 12.5.
  const double shear = static_cast<double>((p.y * scale) * settings.Oblique);
  DrawingPoint out;
  out.x = (p.x * scale) * settings.WidthFactor + shear + pen.x;
  out.y = p.y * scale + pen.y;
  return out;
}

}  // namespace hollowtype
