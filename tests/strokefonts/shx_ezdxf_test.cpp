// The shapes drawn here against the same shapes drawn by ezdxf's shape-file
// module, a second reader written apart from this one: every point of either
// drawing lies on the other. (ezdxf reads shape fonts 1.0/1.1 and Unicode
// fonts; it takes the two bytes of a Unicode font's subshape number low
// first, so only a font of shapes 1.0 is compared.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "lettering/bulge_arc.h"
#include "strokefonts/shx_font.h"
#include "strokefonts/shx_writer.h"
#include "strokefonts/stroke_font_error.h"
#include "tools/run_command.h"
#include "tools/scratch_folder.h"

namespace hollowtype {
namespace {

// ezdxf draws an arc as cubic Bézier curves, which leave a true circle by up
// to 2.7e-4 of its radius (three here at most).
constexpr double kTolerance = 1e-3;

struct Point {
  double x;
  double y;
};

struct EzdxfShape {
  std::vector<std::vector<Point>> pieces;
  Point end{};
};

// Parses ezdxf_shapes.py's output for one shape.
EzdxfShape EzdxfDrawing(const std::filesystem::path& font, const std::string& number) {
  const std::string script = std::string(HOLLOWTYPE_SOURCE_DIR) + "/tests/strokefonts/ezdxf_shapes.py";
  const test::CommandResult result = test::RunCommand(std::string(HOLLOWTYPE_PYTHON3) + " " + test::ShellQuote(script) +
                                                      " " + test::ShellQuote(font.string()) + " " + number);
  EXPECT_EQ(result.status, 0) << result.output;
  EzdxfShape shape;
  std::istringstream lines(result.output);
  std::string word;
  while (lines >> word) {
    if (word == "piece") {
      shape.pieces.emplace_back();
    } else if (word == "end") {
      lines >> shape.end.x >> shape.end.y;
    } else if (word != "shape") {
      Point point{std::stod(word), 0};
      lines >> point.y;
      shape.pieces.back().push_back(point);
    } else {
      lines >> word;
    }
  }
  return shape;
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToEzdxf(Point p, const EzdxfShape& shape) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const auto& piece : shape.pieces) {
    for (std::size_t i = 0; i + 1 < piece.size(); ++i)
      nearest = std::fmin(nearest, DistanceToSegment(p, piece[i], piece[i + 1]));
  }
  return nearest;
}

// The distance from `p` to the piece leaving vertex `from` (straight or arc).
double DistanceToPiece(Point p, const ArcVertex& from, const DrawingPoint& to) {
  const Point a{static_cast<double>(from.at.x), static_cast<double>(from.at.y)};
  const Point b{static_cast<double>(to.x), static_cast<double>(to.y)};
  if (from.bulge == 0) return DistanceToSegment(p, a, b);
  const BulgeArc arc = ArcOfBulge(from.at, to, from.bulge);
  const double angle = std::atan2(p.y - static_cast<double>(arc.center.y), p.x - static_cast<double>(arc.center.x));
  const double ends = std::fmin(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
  if (!ArcSpans(arc, angle)) return ends;
  return std::fabs(std::hypot(p.x - static_cast<double>(arc.center.x), p.y - static_cast<double>(arc.center.y)) -
                   static_cast<double>(arc.radius));
}

double DistanceToStrokes(Point p, const StrokeGlyph& glyph) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const Stroke& stroke : glyph.strokes) {
    for (std::size_t i = 0; i + 1 < stroke.vertices.size(); ++i) {
      nearest = std::fmin(nearest, DistanceToPiece(p, stroke.vertices[i], stroke.vertices[i + 1].at));
    }
  }
  return nearest;
}

// Points along the strokes: the vertices and points within each arc.
std::vector<Point> PointsAlong(const StrokeGlyph& glyph) {
  std::vector<Point> points;
  for (const Stroke& stroke : glyph.strokes) {
    for (std::size_t i = 0; i < stroke.vertices.size(); ++i) {
      const ArcVertex& vertex = stroke.vertices[i];
      points.push_back({static_cast<double>(vertex.at.x), static_cast<double>(vertex.at.y)});
      if (i + 1 == stroke.vertices.size() || vertex.bulge == 0) continue;
      const BulgeArc arc = ArcOfBulge(vertex.at, stroke.vertices[i + 1].at, vertex.bulge);
      for (const long double t : {0.25L, 0.5L, 0.75L}) {
        const DrawingPoint on = PointOnArc(arc, t);
        points.push_back({static_cast<double>(on.x), static_cast<double>(on.y)});
      }
    }
  }
  return points;
}

TEST(ShxFontAgainstEzdxf, EveryPointOfEitherDrawingLiesOnTheOther) {
  const std::vector<ShapeSource> shapes{
      {0x41, "vectors", "014,010,021,02F,2,03C,1,048,0"},
      {0x42, "scale and stack", "4,2,5,014,6,3,2,010,0"},
      {0x43, "subshapes", "7,041,7,042,0"},
      {0x49, "a subshape after the pen is lifted", "2,010,7,041,2,7,042,0"},
      {0x44, "displacements", "8,(-2,3),9,(1,1),(2,-1),(0,0),0"},
      // An octant byte's bit 7 turns the arc clockwise (080, 0A3, 0B4).
      {0x45, "octant arcs", "10,(2,004),10,(1,080),10,(3,0A3),0"},
      {0x46, "fractional arcs", "11,(0,0,0,2,002),11,(128,64,0,3,013),11,(32,200,0,2,0B4),0"},
      {0x47, "bulge arcs", "12,(0,4,127),13,(2,0,-127),(2,2,60),(-3,1,0),(0,0),0"},
      {0x48, "vertical only", "14,8,(0,-5),010,14,9,(1,1),(0,0),014,0"},
  };
  test::ScratchFolder folder;
  const std::filesystem::path font = folder / "shapes.shx";
  const std::string bytes = WriteShapeFont("test", 8, 2, shapes);
  test::WriteFileBytes(font, bytes);
  const StrokeFont ours = ParseShxFont(bytes, "shapes.shx");
  for (const ShapeSource& shape : shapes) {
    char number[8];
    std::snprintf(number, sizeof number, "%X", shape.number);
    const EzdxfShape theirs = EzdxfDrawing(font, number);
    const StrokeGlyph& glyph = ours.glyphs.at(shape.number);
    EXPECT_NEAR(static_cast<double>(glyph.advance), theirs.end.x, 1e-9) << shape.name;
    for (const Point& p : PointsAlong(glyph)) {
      EXPECT_LT(DistanceToEzdxf(p, theirs), kTolerance) << shape.name << ": ours " << p.x << "," << p.y;
    }
    for (const auto& piece : theirs.pieces) {
      if (piece.size() < 2) continue;  // a move of the pen, nothing drawn
      for (const Point& p : piece) {
        EXPECT_LT(DistanceToStrokes(p, glyph), kTolerance) << shape.name << ": ezdxf's " << p.x << "," << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace hollowtype
