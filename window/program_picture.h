#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <vector>

namespace hollowtype {

// The program's picture: a hollow letter H, outlined and hatched, as the
// program draws its lettering. The About box, the window icon and the
// installed icons (PNG and SVG) all come from this one drawing.
struct ProgramPictureDrawing {
  int width = 0;
  int height = 0;
  QPainterPath letter;           // the outline of "H", odd-even, fitted into the picture
  qreal lineWidth = 1;           // of the outline and of the hatch lines
  std::vector<qreal> hatchRows;  // y of each hatch line, drawn across the picture, clipped to the letter
};

inline const QColor kProgramPictureHatch{0, 150, 0};
inline const QColor kProgramPictureOutline{0, 0, 160};

// The drawing for a picture of `width` x `height` pixels.
ProgramPictureDrawing DrawProgramPicture(int width, int height);

// Painted at `width` x `height` pixels on a transparent background.
QPixmap ProgramPicture(int width, int height);

// The same drawing at `size` x `size` as an SVG document.
QString ProgramPictureSvg(int size);

}  // namespace hollowtype
