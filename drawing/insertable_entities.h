#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_point.h"
#include "drawing/group_tables.h"

namespace hollowtype {

// One property of an entity's look: a group of its AcDbEntity subclass, its
// value as the file holds it (without line end).
struct LookGroup {
  const GroupDef* group = nullptr;  // one of dxf::entity::kLook
  std::string value;
};

// How an entity shows itself: its layer, the other properties of its
// AcDbEntity subclass it carries (colour, line type, line weight,
// visibility, …) and its thickness (written on POLYLINEs). Every value is
// as a drawing holds it: names are bytes in its character set, numbers the
// text of the file.
struct EntityLook {
  std::string layer = "0";
  std::vector<LookGroup> properties;  // in the order of dxf::entity::kLook
  std::string thickness;              // "" when the entity has none
};

// The look of an entity of `drawing` as the drawing holds it: every property
// of dxf::entity::kLook the record has, byte for byte, and its thickness.
EntityLook ReadEntityLook(const Drawing& drawing, GroupSpan record);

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

// Entities to be inserted into a drawing, and the base point that lands on
// the insertion point. Their looks are the bytes of the drawing they go
// into, unless they come from another drawing: then `sourceCodec` is that
// drawing's, and names are decoded from it and encoded anew.
struct InsertableDrawing {
  Point3 base;
  std::vector<InsertableEntity> entities;
  std::optional<TextCodec> sourceCodec;
};

// Reads the model-space entities of another drawing that can be inserted,
// with its base point ($INSBASE): POLYLINE (2-D and 3-D, with its VERTEX
// records) and LINE, in the world's plane; their looks without the
// properties that name objects of that drawing. Any other entity kind, a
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
