#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "lettering/drawing_point.h"
#include "machine/cut_path_geometry.h"

namespace hollowtype {

// The points where paths may begin, sorted into square cells, for the one
// nearest the tool: a search looks at rings of cells around it and stops once
// no nearer point can lie further out. Starts of paths already cut stay until
// a search meets them, which drops them.
class NearestStartIndex {
 public:
  struct Start {
    DrawingPoint at;
    std::size_t path = 0;
    std::size_t vertex = 0;  // the vertex of the path that begins there
  };

  // `bounds` holds every start to come; about `expected` of them.
  NearestStartIndex(const PathBox& bounds, std::size_t expected);

  void Add(const Start& start);

  // The start nearest `p` among those whose path is still to cut (`pending`).
  std::optional<Start> Nearest(const DrawingPoint& p, const std::function<bool(std::size_t)>& pending);

 private:
  std::size_t Column(long double x) const;
  std::size_t Row(long double y) const;
  // Looks at the cell's starts, dropping those of paths cut.
  void Visit(std::size_t column, std::size_t row, const DrawingPoint& p,
             const std::function<bool(std::size_t)>& pending, std::optional<Start>& best, long double& bestDistance);

  DrawingPoint low_;
  long double cell_ = 1;
  std::size_t columns_ = 1;
  std::size_t rows_ = 1;
  std::size_t stored_ = 0;
  std::vector<std::vector<Start>> cells_;
};

}  // namespace hollowtype
