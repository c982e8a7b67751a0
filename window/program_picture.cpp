#include "window/program_picture.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "window/window_controls.h"

namespace hollowtype {
namespace {

// A number for SVG: locale-independent, without needless digits.
QString SvgNumber(qreal value) { return QString::number(value, 'g', 7); }

QString SvgPoint(const QPainterPath::Element& point) { return SvgNumber(point.x) + u' ' + SvgNumber(point.y); }

// The path data of `path`; every subpath is closed, as glyph contours are.
QString SvgPathData(const QPainterPath& path) {
  QString data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& element = path.elementAt(i);
    if (element.isMoveTo()) {
      if (i > 0) data += QStringLiteral("Z ");
      data += u'M' + SvgPoint(element) + u' ';
    } else if (element.isLineTo()) {
      data += u'L' + SvgPoint(element) + u' ';
    } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
      data += u'C' + SvgPoint(element) + u' ' + SvgPoint(path.elementAt(i + 1)) + u' ' +
              SvgPoint(path.elementAt(i + 2)) + u' ';
      i += 2;
    }
  }
  return data + u'Z';
}

}  // namespace

ProgramPictureDrawing DrawProgramPicture(int width, int height) {
  ProgramPictureDrawing drawing;
  drawing.width = width;
  drawing.height = height;

  QFont face = WindowsFont(QStringLiteral("ＭＳ Ｐゴシック"), 100);
  face.setBold(true);
  QPainterPath letter;
  letter.addText(0, 0, face, QStringLiteral("H"));
  letter.setFillRule(Qt::OddEvenFill);
  // Fit the letter into the picture with a small margin, keeping its shape.
  const QRectF box = letter.boundingRect();
  const qreal margin = std::max(1.0, height / 16.0);
  const qreal scale = std::min((width - 2 * margin) / box.width(), (height - 2 * margin) / box.height());
  QTransform fit;
  fit.translate(width / 2.0, height / 2.0);
  fit.scale(scale, scale);
  fit.translate(-box.center().x(), -box.center().y());
  drawing.letter = fit.map(letter);

  drawing.lineWidth = std::max(1.0, height / 16.0);
  const qreal pitch = std::max(2.0, height / 7.0);
  for (qreal y = pitch / 2; y < height; y += pitch) drawing.hatchRows.push_back(y);
  return drawing;
}

QPixmap ProgramPicture(int width, int height) {
  const ProgramPictureDrawing drawing = DrawProgramPicture(width, height);
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);

  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Hatch lines inside the letter, then its outline on top.
  painter.setClipPath(drawing.letter);
  painter.setPen(QPen(kProgramPictureHatch, drawing.lineWidth));
  for (const qreal y : drawing.hatchRows) painter.drawLine(QPointF(0, y), QPointF(width, y));
  painter.setClipping(false);
  painter.setPen(QPen(kProgramPictureOutline, drawing.lineWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(drawing.letter);
  return picture;
}

QString ProgramPictureSvg(int size) {
  const ProgramPictureDrawing drawing = DrawProgramPicture(size, size);
  const QString side = QString::number(size);
  const QString letter = SvgPathData(drawing.letter);
  // Qt's pens end lines square and bevel their corners; the SVG does the same.
  const QString stroke = QStringLiteral("stroke-width=\"%1\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\"")
                             .arg(SvgNumber(drawing.lineWidth));
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                    "  <title>Hollowtype</title>\n"
                    "  <defs>\n"
                    "    <clipPath id=\"letter\"><path clip-rule=\"evenodd\" d=\"%2\"/></clipPath>\n"
                    "  </defs>\n")
                    .arg(side, letter);
  svg += QStringLiteral("  <g clip-path=\"url(#letter)\" fill=\"none\" stroke=\"%1\" %2>\n")
             .arg(kProgramPictureHatch.name(), stroke);
  for (const qreal y : drawing.hatchRows) {
    svg += QStringLiteral("    <line x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\"/>\n").arg(SvgNumber(y), side);
  }
  svg += QStringLiteral("  </g>\n");
  svg += QStringLiteral("  <path fill=\"none\" fill-rule=\"evenodd\" stroke=\"%1\" %2 d=\"%3\"/>\n")
             .arg(kProgramPictureOutline.name(), stroke, letter);
  return svg + QStringLiteral("</svg>\n");
}

}  // namespace hollowtype
