#include "svg/svg_lettering_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lettering/bulge_arc.h"
#include "lettering/six_decimals.h"

namespace hollowtype {
namespace {

// A fine pen (0.1 mm); lettering smaller than 50 mm gets a proportionally
// finer one so that the strokes never fill the letters.
constexpr long double kPenWidth = 0.1L;
constexpr long double kPenWidthPerExtent = 1.0L / 500;
// The margin around the lettering, as a share of its larger extent.
constexpr long double kMarginPerExtent = 0.02L;

// The text of an attribute value: the five characters XML reserves become
// references; control characters, which XML 1.0 cannot hold at all, become "?".
std::string EscapeAttribute(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
  }
  return escaped;
}

std::string Decimal(long double value) {
  std::string text;
  AppendSixDecimals(text, value);
  return text;
}

}  // namespace

void SvgLetteringWriter::BeginDrawing(std::string_view /*versionVariable*/) {
  layers_.clear();
  bounds_ = {};
}

std::string& SvgLetteringWriter::PathsOf(std::string_view layer) {
  const auto found = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.name == layer; });
  if (found != layers_.end()) return found->paths;
  return layers_.emplace_back(Layer{std::string(layer), {}}).paths;
}

// " M x,y" or " L x,y" with y negated: SVG's y axis points down.
void SvgLetteringWriter::AppendPoint(std::string& paths, char command, const DrawingPoint& p) {
  const long double y = -p.y;
  bounds_.Add({p.x, y});
  paths += command;
  AppendSixDecimals(paths, p.x);
  paths += ',';
  AppendSixDecimals(paths, y);
}

void SvgLetteringWriter::Contour(std::string_view layer, std::span<const DrawingPoint> points) {
  if (points.empty()) return;
  std::string& paths = PathsOf(layer);
  paths += "<path fill=\"none\" stroke=\"#000\" d=\"";
  for (std::size_t i = 0; i < points.size(); ++i) AppendPoint(paths, i == 0 ? 'M' : 'L', points[i]);
  paths += "Z\"/>\n";
}

// " A r,r 0 large,sweep x,y": the arc from the previous point to `to`. SVG's y
// points down, so a counter-clockwise arc of the drawing (bulge > 0) turns
// clockwise there: sweep flag 0. The arc's own extreme points widen the bounds.
void SvgLetteringWriter::AppendArc(std::string& paths, const ArcVertex& from, const DrawingPoint& to) {
  const BulgeArc arc = ArcOfBulge(from.at, to, from.bulge);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const long double angle = std::numbers::pi_v<long double> / 2 * quarter;
    if (!ArcSpans(arc, angle)) continue;
    bounds_.Add({arc.center.x + arc.radius * std::cos(angle), -(arc.center.y + arc.radius * std::sin(angle))});
  }
  paths += 'A';
  AppendSixDecimals(paths, arc.radius);
  paths += ',';
  AppendSixDecimals(paths, arc.radius);
  paths += std::fabs(from.bulge) > 1 ? " 0 1," : " 0 0,";
  paths += from.bulge > 0 ? '0' : '1';
  AppendPoint(paths, ' ', to);
}

void SvgLetteringWriter::ArcContour(std::string_view layer, std::span<const ArcVertex> vertices) {
  if (vertices.empty()) return;
  std::string& paths = PathsOf(layer);
  paths += "<path fill=\"none\" stroke=\"#000\" d=\"";
  AppendPoint(paths, 'M', vertices.front().at);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const bool last = i + 1 == vertices.size();
    const DrawingPoint& to = vertices[last ? 0 : i + 1].at;
    if (vertices[i].bulge != 0) {
      AppendArc(paths, vertices[i], to);
    } else if (!last) {
      AppendPoint(paths, 'L', to);
    }
  }
  paths += "Z\"/>\n";
}

void SvgLetteringWriter::HatchPieces(std::string_view layer, std::span<const HatchPiece> pieces) {
  if (pieces.empty()) return;
  std::string& paths = PathsOf(layer);
  paths += "<path fill=\"none\" stroke=\"#000\" d=\"";
  for (const HatchPiece& piece : pieces) {
    AppendPoint(paths, 'M', piece.from);
    AppendPoint(paths, 'L', piece.to);
  }
  paths += "\"/>\n";
}

void SvgLetteringWriter::EndDrawing() {
  long double x = 0, y = 0, width = 1, height = 1, pen = kPenWidth;
  if (!bounds_.empty) {
    const long double extent = std::max(bounds_.Width(), bounds_.Height());
    const long double margin = extent > 0 ? extent * kMarginPerExtent : 1;
    x = bounds_.left - margin;
    y = bounds_.bottom - margin;
    width = bounds_.Width() + 2 * margin;
    height = bounds_.Height() + 2 * margin;
    if (extent > 0) pen = std::min(kPenWidth, extent * kPenWidthPerExtent);
  }
  std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
      Decimal(width) + "mm\" height=\"" + Decimal(height) + "mm\" viewBox=\"" + Decimal(x) + " " + Decimal(y) + " " +
      Decimal(width) + " " + Decimal(height) + "\">\n";
  out_.Write(head);
  for (const Layer& layer : layers_) {
    const std::string name = EscapeAttribute(layer.name);
    out_.Write("<g id=\"" + name + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" + name + "\" stroke-width=\"" +
               Decimal(pen) + "\" stroke-linejoin=\"round\">\n");
    out_.Write(layer.paths);
    out_.Write("</g>\n");
  }
  out_.Write("</svg>\n");
}

}  // namespace hollowtype
