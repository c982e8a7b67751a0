#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "drawing/drawing.h"

namespace hollowtype {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Layer, line type and colour of an entity; strings as UTF-8.
struct EntityLook {
  std::string layer = "0";
  std::string linetype;        // "" when the entity names none
  std::optional<int> color;    // 62
};

struct InsertableVertex {
  Point3 at;
  int flags = 0;
  std::optional<double> startWidth, endWidth, bulge;
};

// A POLYLINE with its vertices: 2-D (vertices in the plane of its
// elevation) or 3-D (flag 8). Meshes are not insertable.
struct InsertablePolyline {
  EntityLook look;
  int flags = 0;
  double elevation = 0;
  std::optional<double> startWidth, endWidth;
  std::vector<InsertableVertex> vertices;
};

struct InsertableLine {
  EntityLook look;
  Point3 start;
  Point3 end;
};

using InsertableEntity = std::variant<InsertablePolyline, InsertableLine>;

// The model-space entities of a drawing to be inserted into another, and the
// base point ($INSBASE) that lands on the insertion point.
struct InsertableDrawing {
  Point3 base;
  std::vector<InsertableEntity> entities;
};

// Reads the entities that can be inserted: POLYLINE (2-D and 3-D, with its
// VERTEX records) and LINE, in the world's plane. Any other entity kind, a
// mesh or an entity lifted out of the plane is refused with a
// DrawingEditError naming its kind and line.
InsertableDrawing ReadInsertableDrawing(const Drawing& source);

// Where inserted entities go: the insertion point, a uniform scale and a
// rotation about the insertion point in degrees.
struct Placement {
  Point3 point;
  double scale = 1;
  double rotationDegrees = 0;
};

// The entity moved so that `base` lands on the insertion point, scaled and
// rotated there.
InsertableEntity Placed(const InsertableEntity& entity, const Point3& base, const Placement& placement);

// Whether every value of the entity is a finite number: an insertion far
// away or at a huge scale can overflow to infinity (or NaN), which no
// drawing may hold.
bool IsFinite(const InsertableEntity& entity);

}  // namespace hollowtype
