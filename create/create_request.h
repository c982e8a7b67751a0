#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "hatch/hatch_family.h"
#include "shapes/shape_options.h"
#include "typesetting/typesetting_options.h"

namespace hollowtype {

// The window lays out only the characters that begin in the first 255 code
// units of its text.
inline constexpr std::size_t kMaxCodeUnits = 255;

// The formats a lettering file can be written in: the drawing, or a picture
// of it (PNG).
enum class OutputFormat { kDxf, kSvg, kPng };

// The resolution of a PNG picture unless another is asked for, at one drawing
// unit to the millimetre.
inline constexpr double kDefaultPngDotsPerInch = 300;

// Where the baseline of the lettering runs against its origin.
enum class BaselinePosition {
  kThroughOrigin,
  kDescendersOnOrigin,    // the bottom of the descenders ("p") at the origin
  kHalfHeightOnOrigin,    // half the height above the baseline at the origin
  kHeightOnOrigin,        // the height above the baseline at the origin
  kMiddleOfBodyOnOrigin,  // halfway between the descenders and the height at the origin
};

// How a line of lettering stands at its origin besides the alignment of its
// lines (the typesetting's): CAD programs place a TEXT so.
struct LineAnchor {
  BaselinePosition baseline = BaselinePosition::kThroughOrigin;
  // Set: the line is stretched along its length to this many drawing units
  // (letter spacing included), its glyphs wider and, with `stretchHeight`,
  // as much taller.
  std::optional<double> stretchedLength;
  bool stretchHeight = false;

  bool operator==(const LineAnchor&) const = default;
};

// A Create run's values, typed. The window and the command line make it from
// the texts of the boxes (create_boxes.h); other callers fill it directly.
struct CreateRequest {
  // The text to convert, exactly as typed (blanks at either end included).
  std::u16string text;
  // The typed height H (of the capital "A"); none when the box was left
  // empty, which letters as for 200.
  std::optional<double> height = 200.0;
  // None when the box was left empty: the width factor is then 1 and a
  // negative height does not mirror it.
  std::optional<double> widthFactor = 1.0;
  double obliqueDegrees = 0;   // 傾斜角度
  std::int32_t divisions = 5;  // 曲線分割数: straight segments per curve piece
  // Set while hatching is on: the typed height, the pitch and the angle.
  std::optional<HatchInput> hatch;
  // The outline for a cutter: a tolerance, arcs, merged overlaps, an offset.
  ShapeOptions shape;
  bool noOutline = false;  // 輪郭線不要: hatch lines only
  bool dxfMode = false;    // DXFOUT: a file the user names; otherwise into the CAD program
  // The format of the file the user names; none: by the file name's extension.
  std::optional<OutputFormat> format;
  // The layer of the file the user names; none: "0". (In drawing mode the
  // lettering goes on the CAD program's layer.) UTF-8.
  std::optional<std::string> layer;
  // Only the characters that begin before this many code units are laid out.
  std::size_t codeUnitLimit = kMaxCodeUnits;
  // Kerning, letter and line spacing, alignment, vertical setting, and what
  // the typed height measures.
  TypesettingOptions typesetting;
  // The baseline's height against the origin and the first line's stretch.
  LineAnchor anchor;
};

}  // namespace hollowtype
